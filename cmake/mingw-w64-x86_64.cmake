# Cross-compiles 64-bit Windows programs with MinGW-w64 (posix threads) and
# runs them through Wine, so CTest can execute the test programs directly.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# The Wine prefix lives in the build tree that runs the program.
set(CMAKE_CROSSCOMPILING_EMULATOR env BUILD_DIR=${CMAKE_BINARY_DIR}
    ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run)
