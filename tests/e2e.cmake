# The end-to-end test runs the real programs from a sample distribution folder
# (tools/make_dist.sh) under its own X server, and starts and stops client processes.
if(TARGET tst_e2e_lifecycle)
  foreach(dep Install Uninstall Update orv-cookie substitute_ORV substitute_ORVproxy substitute_zarn2linux
          substitute_pingrun substitute_Local substitute_icon)
    if(TARGET ${dep})
      add_dependencies(tst_e2e_lifecycle ${dep})
    endif()
  endforeach()
  set_tests_properties(tst_e2e_lifecycle PROPERTIES TIMEOUT 300 RESOURCE_LOCK orv_client_processes)
endif()
