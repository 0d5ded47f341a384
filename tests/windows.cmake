# The Windows side: the programs built for Windows with MinGW against the Qt for Windows
# archive (warnings as errors) into build-win/, the Win32 core tests under wine, and the
# Windows programs themselves under wine: unattended, and the wizard on an X server.
add_test(NAME windows_compile COMMAND ${CMAKE_SOURCE_DIR}/tools/windows/build.sh ${CMAKE_SOURCE_DIR}/build-win)
add_test(NAME win32_core_wine COMMAND ${CMAKE_SOURCE_DIR}/tools/windows/run_wine_tests.sh ${CMAKE_BINARY_DIR}/win32)
add_test(NAME win_lifecycle COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/win_lifecycle.sh ${CMAKE_BINARY_DIR}/bin
  ${CMAKE_SOURCE_DIR}/build-win/dist)
add_test(NAME win_wizard COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/win_wizard.sh ${CMAKE_BINARY_DIR}/bin
  ${CMAKE_SOURCE_DIR}/build-win/dist)
set_tests_properties(windows_compile PROPERTIES FIXTURES_SETUP windows_dist TIMEOUT 1800)
set_tests_properties(win_lifecycle win_wizard PROPERTIES FIXTURES_REQUIRED windows_dist TIMEOUT 600)
set_tests_properties(win32_core_wine PROPERTIES TIMEOUT 1200)
# Without the Qt for Windows archive (a fresh clone without ../shared) these report
# themselves skipped, with the reason; with CI=true they fail instead.
set_tests_properties(windows_compile win_lifecycle win_wizard PROPERTIES SKIP_RETURN_CODE 77)
