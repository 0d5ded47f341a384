# Fuzz smoke run: the libFuzzer targets of tools/fuzz are built once with clang into
# build-fuzz/ (alone, as it takes both cores), then each runs for a short time on its seeds
# and regression inputs. `tools/fuzz/run.sh run` fuzzes for longer.
set(ORV_FUZZ_RUN ${CMAKE_SOURCE_DIR}/tools/fuzz/run.sh)
add_test(NAME fuzz_build COMMAND ${ORV_FUZZ_RUN} build)
set_tests_properties(fuzz_build PROPERTIES FIXTURES_SETUP orv_fuzz RUN_SERIAL TRUE TIMEOUT 1200)
file(GLOB ORV_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/fuzz/fuzz_*.cpp)
foreach(src ${ORV_FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  string(REPLACE "fuzz_" "" target ${name})
  add_test(NAME ${name} COMMAND ${ORV_FUZZ_RUN} smoke ${target} 20)
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED orv_fuzz TIMEOUT 300)
endforeach()
