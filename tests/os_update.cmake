# The process and update tests run the substitute client programs and the Update
# program; the update test also needs the stuck-file library for its failure cases.
add_library(orv_stuck_file MODULE ${CMAKE_CURRENT_SOURCE_DIR}/stuck_file_shim.cpp)
target_link_libraries(orv_stuck_file PRIVATE ${CMAKE_DL_LIBS})
add_dependencies(tst_operating_process substitute_ORV substitute_pingrun)
add_dependencies(tst_update Update substitute_ORV orv_stuck_file)
target_compile_definitions(tst_update PRIVATE ORV_STUCK_FILE_SHIM="$<TARGET_FILE:orv_stuck_file>")
