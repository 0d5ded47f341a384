# The Windows side: every source a Windows build compiles, compiled with MinGW, and the
# Win32 core tests run under wine in a prefix of their own.
add_test(NAME windows_compile COMMAND ${CMAKE_SOURCE_DIR}/tools/windows/check_compile.sh)
add_test(NAME win32_core_wine COMMAND ${CMAKE_SOURCE_DIR}/tools/windows/run_wine_tests.sh ${CMAKE_BINARY_DIR}/win32)
set_tests_properties(windows_compile win32_core_wine PROPERTIES TIMEOUT 1200)
