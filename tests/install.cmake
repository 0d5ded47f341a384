# The Install tests. The window test copies the folder its binary runs from, so that
# binary gets a folder of its own, laid out like a distribution folder (the substitute
# client and proxy helper beside it); it also carries Install's resources and the
# entry's exit step.
if(TARGET tst_install_gui)
  set(ORV_GUI_DIST ${CMAKE_BINARY_DIR}/install-gui-dist)
  set_target_properties(tst_install_gui PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ORV_GUI_DIST})
  target_sources(tst_install_gui PRIVATE ${PROJECT_SOURCE_DIR}/install/ExitSettings.cpp
    ${PROJECT_SOURCE_DIR}/install/BusyNotice.cpp)
  target_include_directories(tst_install_gui PRIVATE ${PROJECT_SOURCE_DIR}/install)
  target_link_libraries(tst_install_gui PRIVATE Qt5::Quick orvqml_components orvqml_images orvqml_install)
  if(TARGET orvcatalogue_install)
    target_link_libraries(tst_install_gui PRIVATE orvcatalogue_install)
  endif()
  # The substitutes and the discovery-file writer the stand-in server uses.
  foreach(dep substitute_ORV substitute_ORVproxy orv-cookie)
    if(TARGET ${dep})
      add_dependencies(tst_install_gui ${dep})
    endif()
  endforeach()
  add_custom_command(TARGET tst_install_gui POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORV_GUI_DIST}/OrvProtocal
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_BINARY_DIR}/substitute/ORV ${ORV_GUI_DIST}/ORV
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_BINARY_DIR}/substitute/OrvProtocal/ORVproxy
            ${ORV_GUI_DIST}/OrvProtocal/ORVproxy)
  set_tests_properties(tst_install_gui PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software" TIMEOUT 300
    RESOURCE_LOCK orv_client_processes)
endif()

# The entry test runs the real Install, which stops every process named like the
# client's: tests that keep substitute client processes running share this lock.
if(TARGET tst_install_entry)
  add_dependencies(tst_install_entry Install Uninstall)
  foreach(dep substitute_ORV substitute_ORVproxy orv-cookie)
    if(TARGET ${dep})
      add_dependencies(tst_install_entry ${dep})
    endif()
  endforeach()
  set_tests_properties(tst_install_entry PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software" TIMEOUT 120
    RESOURCE_LOCK orv_client_processes)
endif()

# The window start-up pieces read Install's pictures and show a window.
if(TARGET tst_window_start)
  target_link_libraries(tst_window_start PRIVATE Qt5::Quick orvqml_images)
  set_tests_properties(tst_window_start PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software")
endif()

# The unattended mode runs the real Install, which stops processes named like the client.
if(TARGET tst_install_silent)
  foreach(dep Install substitute_ORV substitute_ORVproxy orv-cookie)
    if(TARGET ${dep})
      add_dependencies(tst_install_silent ${dep})
    endif()
  endforeach()
  set_tests_properties(tst_install_silent PROPERTIES TIMEOUT 300 RESOURCE_LOCK orv_client_processes)
endif()
