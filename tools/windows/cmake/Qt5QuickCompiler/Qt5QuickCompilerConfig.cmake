# The Windows build's stand-in for Qt's ahead-of-time QML compiler, which the Qt for
# Windows lacks: the documents go into the resources as they are and are compiled when
# loaded.
function(qtquick_compiler_add_resources outfiles)
  qt5_add_resources(sources ${ARGN})
  set(${outfiles} ${sources} PARENT_SCOPE)
endfunction()
