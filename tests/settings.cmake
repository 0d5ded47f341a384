# The settings and catalogue tests load the compiled catalogues: the settings test through
# the installer's resources, the catalogue test from the files of both programs.
if(TARGET tst_settings)
  target_link_libraries(tst_settings PRIVATE orvcatalogue_install)
endif()
if(TARGET tst_catalogue)
  target_link_libraries(tst_catalogue PRIVATE orvcatalogue_uninstall)
  add_dependencies(tst_catalogue orvcatalogue_install)
  target_compile_definitions(tst_catalogue PRIVATE ORV_CATALOGUE_DIR="${ORV_CATALOGUE_DIR}")
endif()

# The settings test runs part of itself again on a file system that seems to lack
# unnamed temporary files.
if(TARGET tst_settings)
  add_library(orv_no_tmpfile MODULE ${CMAKE_CURRENT_SOURCE_DIR}/no_tmpfile_shim.cpp)
  target_link_libraries(orv_no_tmpfile PRIVATE ${CMAKE_DL_LIBS})
  add_dependencies(tst_settings orv_no_tmpfile)
  target_compile_definitions(tst_settings PRIVATE ORV_NO_TMPFILE_SHIM="$<TARGET_FILE:orv_no_tmpfile>")
endif()
