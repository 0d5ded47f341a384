# The Uninstall window test: it carries Uninstall's resources, starts the substitute
# client, and shares the client-process lock with the other tests that start or stop it.
if(TARGET tst_uninstall_gui)
  target_link_libraries(tst_uninstall_gui PRIVATE Qt5::Quick orvqml_components orvqml_images orvqml_uninstall)
  if(TARGET orvcatalogue_uninstall)
    target_link_libraries(tst_uninstall_gui PRIVATE orvcatalogue_uninstall)
  endif()
  foreach(dep substitute_ORV orv-cookie)
    if(TARGET ${dep})
      add_dependencies(tst_uninstall_gui ${dep})
    endif()
  endforeach()
  set_tests_properties(tst_uninstall_gui PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;QTEST_FUNCTION_TIMEOUT=900000" TIMEOUT 900
    RESOURCE_LOCK orv_client_processes)
endif()

# The command-line mode runs copies of the real program and a substitute client.
if(TARGET tst_uninstall_silent)
  foreach(dep Uninstall substitute_ORV orv-cookie)
    if(TARGET ${dep})
      add_dependencies(tst_uninstall_silent ${dep})
    endif()
  endforeach()
  set_tests_properties(tst_uninstall_silent PROPERTIES TIMEOUT 300 RESOURCE_LOCK orv_client_processes)
endif()
