# Cross-build for 64-bit Windows with Debian's MinGW-w64 (POSIX threads, as the Qt it links
# was built with) against the unpacked Qt for Windows. ORV_WINQT names that Qt's folder
# (tools/windows/build.sh passes it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER /usr/bin/x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER /usr/bin/x86_64-w64-mingw32-windres)

# try_compile runs this file again in a project of its own: hand the folder on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORV_WINQT)
if(NOT ORV_WINQT)
  message(FATAL_ERROR "ORV_WINQT: the unpacked Qt for Windows is not named (tools/windows/build.sh)")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${ORV_WINQT})
list(APPEND CMAKE_PREFIX_PATH ${ORV_WINQT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tools that run on the build machine and write files any system reads: the catalogues
# come from the host's lrelease. The Qt for Windows has no ahead-of-time QML compiler, so
# the screens go in as plain resources (tools/windows/cmake).
set(Qt5LinguistTools_DIR /usr/lib/x86_64-linux-gnu/cmake/Qt5LinguistTools CACHE PATH "")
set(Qt5QuickCompiler_DIR ${CMAKE_CURRENT_LIST_DIR}/cmake/Qt5QuickCompiler CACHE PATH "")
