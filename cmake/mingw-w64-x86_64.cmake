# Cross-compiling the Windows x86_64 binaries with MinGW-w64 (POSIX threads).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The tests' Windows tree and the release package's compile the same sources
# but for the test seams' define: through ccache, where it is installed, the
# second tree takes every object whose preprocessed source is the same.
find_program(OMBREL_CCACHE ccache)
if(OMBREL_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${OMBREL_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${OMBREL_CCACHE})
endif()
