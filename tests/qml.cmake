# QML component tests: every tests/qml/tst_*.qml runs in one quick test runner.
add_executable(tst_qml_components ${CMAKE_CURRENT_SOURCE_DIR}/qml/tst_qml_components.cpp)
target_link_libraries(tst_qml_components PRIVATE Qt5::QuickTest Qt5::Quick)
target_compile_definitions(tst_qml_components PRIVATE
  QUICK_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/qml")
add_test(NAME tst_qml_components COMMAND tst_qml_components)
set_tests_properties(tst_qml_components PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software" TIMEOUT 120)
