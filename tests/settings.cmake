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
