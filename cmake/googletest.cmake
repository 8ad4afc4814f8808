# GoogleTest for a tree's tests. A tree the system's GoogleTest does not fit
# builds it from the sources GTEST_SOURCE_DIR names, with the tree's own
# compiler: the Windows trees (no system ships it for MinGW), one
# cross-built for another machine, one with another C++ library. The
# presets name Debian's sources (package googletest), or -DGTEST_SOURCE_DIR=
# does. Any other tree takes the system's through find_package (Debian,
# Fedora, Arch and Homebrew all ship its CMake files).
set(GTEST_SOURCE_DIR "" CACHE PATH "GoogleTest's sources, for a tree the system's GoogleTest does not fit")
if(WIN32 AND NOT GTEST_SOURCE_DIR)
  message(FATAL_ERROR "GTEST_SOURCE_DIR names no GoogleTest sources, which the Windows tests are "
    "built from: name them (Debian's package googletest puts them in /usr/src/googletest)")
endif()
if(GTEST_SOURCE_DIR)
  if(NOT EXISTS "${GTEST_SOURCE_DIR}/CMakeLists.txt")
    message(FATAL_ERROR "GTEST_SOURCE_DIR=\"${GTEST_SOURCE_DIR}\" holds no GoogleTest sources: "
      "name them (Debian's package googletest puts them in /usr/src/googletest)")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)
