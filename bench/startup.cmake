# bench_startup shows Install's real window, so it carries Install's resources.
if(TARGET bench_startup)
  target_link_libraries(bench_startup PRIVATE orvshell Qt5::Quick Qt5::Widgets
    orvqml_components orvqml_images orvqml_install)
  target_include_directories(bench_startup PRIVATE ${CMAKE_SOURCE_DIR}/install)
  if(TARGET orvcatalogue_install)
    target_link_libraries(bench_startup PRIVATE orvcatalogue_install)
  endif()
endif()
