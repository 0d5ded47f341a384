# The process and update tests run the substitute client programs and the Update
# program; the update test also needs the stuck-file library for its failure cases.
add_library(orv_stuck_file MODULE ${CMAKE_CURRENT_SOURCE_DIR}/stuck_file_shim.cpp)
target_link_libraries(orv_stuck_file PRIVATE ${CMAKE_DL_LIBS})
add_dependencies(tst_operating_process substitute_ORV substitute_pingrun)
add_dependencies(tst_update Update substitute_ORV orv_stuck_file)
# The update download test runs Update on what it downloaded.
add_dependencies(tst_api_update Update substitute_ORV)
target_compile_definitions(tst_update PRIVATE ORV_STUCK_FILE_SHIM="$<TARGET_FILE:orv_stuck_file>")

# The sample distribution folder: programs, substitutes and the Qt runtime where the run
# scripts look, and a substitute that starts from it with only its own libraries.
add_test(NAME make_dist COMMAND bash -c [=[
  set -e
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
  "$0/tools/make_dist.sh" "$out/dist" "$1" >/dev/null
  cd "$out/dist"
  for f in Install Uninstall Update ORV zarn2linux pingrun Local OrvProtocal/ORVproxy; do test -x "$f"; done
  test -f lib/libQt5Core.so.5 && test -f plugins/platforms/libqxcb.so && test -f qml/QtQuick.2/qmldir
  ORV_SUBSTITUTE_RECORD="$out/record" LD_LIBRARY_PATH="$out/dist/lib" OrvProtocal/ORVproxy REMOVPROXY
  grep -q '"args":\["REMOVPROXY"\]' "$out/record"
  ]=] ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
set_tests_properties(make_dist PROPERTIES TIMEOUT 300)

# Update waits for every running "ORV": tests that run client programs take turns.
set_tests_properties(tst_update tst_operating_process PROPERTIES RESOURCE_LOCK orv_client_programs)
