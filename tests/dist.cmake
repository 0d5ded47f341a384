# The installer package, built once from the build's programs, then refused when damaged,
# run with its own options, installed to open orv:// links, and run where the machine's
# Qt libraries, plug-ins and QML modules are hidden.
set(ORV_TEST_PACKAGE ${CMAKE_BINARY_DIR}/dist-test/OrvInstall.run)
add_test(NAME dist_package COMMAND bash -c [=[
  mkdir -p "$(dirname "$2")" && "$0/tools/make_release.sh" "$2" "$1"
  ]=] ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${ORV_TEST_PACKAGE})
add_test(NAME dist_damaged COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/dist_damaged.sh ${ORV_TEST_PACKAGE})
add_test(NAME dist_stub COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/dist_stub.sh ${ORV_TEST_PACKAGE})
add_test(NAME dist_scheme COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/dist_scheme.sh ${ORV_TEST_PACKAGE})
add_test(NAME dist_without_qt COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/dist_without_qt.sh ${ORV_TEST_PACKAGE}
  ${CMAKE_BINARY_DIR}/bin)
set_tests_properties(dist_package PROPERTIES FIXTURES_SETUP orv_package TIMEOUT 300)
set_tests_properties(dist_damaged dist_stub dist_scheme dist_without_qt PROPERTIES FIXTURES_REQUIRED orv_package TIMEOUT 300)
# They run Install and the client, and Install stops processes named like the client.
set_tests_properties(dist_stub dist_scheme PROPERTIES RESOURCE_LOCK orv_client_processes)
