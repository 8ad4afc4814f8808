# The native far2l build, for Linux and macOS: the system's compiler, no
# Wine. far2l loads a wide plugin as a shared object named
# <name>.far-plug-wide and looks its exports up by their plain C names:
#   build/native/far2l/quimbral.far-plug-wide  as linked
#   build/native/dist2l/quimbral/              the plugin folder, which
#                                              cmake/packages.cmake installs
#                                              and packs
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(TREE_ARCH ${CMAKE_SYSTEM_PROCESSOR})
# A tree cross-built for another machine says which (tools/run-tests reads
# this file), as a Windows tree names its Wine prefix's architecture.
if(CMAKE_CROSSCOMPILING)
  file(CONFIGURE OUTPUT cross-machine CONTENT "${CMAKE_SYSTEM_PROCESSOR}\n")
endif()
# The system as users call it, so that two systems' archives of the same
# machine (linux-arm64 against macos-arm64) never share a name.
if(APPLE)
  set(TREE_SYSTEM macos)
  set(TREE_SYSTEM_NAME macOS)
else()
  string(TOLOWER ${CMAKE_SYSTEM_NAME} TREE_SYSTEM)
  set(TREE_SYSTEM_NAME ${CMAKE_SYSTEM_NAME})
endif()

# The command in UTF-32 with its far2l binding; the plugin needs no symbol
# of far2l's, so it links with every reference resolved (-z defs), and
# takes nothing from the C++ library.
include(cmake/command_sources.cmake)
include_directories(${PROJECT_SOURCE_DIR}/ports/posix)
set(FAR2L_PLUGIN_COMPILE_OPTIONS ${PROJECT_WARNINGS} -fno-exceptions -fno-rtti
  -fno-threadsafe-statics -fvisibility=hidden -fvisibility-inlines-hidden
  -ffunction-sections -fdata-sections)
# Each object's call graph with its frames (.ci beside it), from which the
# tests take the deepest stack one call of the plugin needs. Only GCC writes
# them: a clang tree (as on macOS) leaves that check to the GCC trees.
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
  set(FAR2L_STACK_GRAPHS ON)
  list(APPEND FAR2L_PLUGIN_COMPILE_OPTIONS -fcallgraph-info=su)
  set_source_files_properties(${COMMAND_LOOP_SOURCES} PROPERTIES
    COMPILE_OPTIONS -fno-tree-loop-distribute-patterns)
else()
  set(FAR2L_STACK_GRAPHS OFF)
endif()
add_library(quimbral2l_command OBJECT ${COMMAND_SOURCES})
target_compile_definitions(quimbral2l_command PUBLIC UNICODE)
target_compile_options(quimbral2l_command PRIVATE ${FAR2L_PLUGIN_COMPILE_OPTIONS})
add_library(quimbral2l_core STATIC
  $<TARGET_OBJECTS:quimbral2l_command>
  ports/posix/file_port.cpp
  ports/posix/path_status.cpp
  ports/posix/listed_name.cpp
  ports/posix/file_sync.cpp
  plugin2l/host.cpp
  plugin2l/dialog.cpp
  plugin2l/boxes.cpp
  plugin2l/command_prefix.cpp
  plugin2l/editor.cpp
  plugin2l/panel.cpp
  plugin2l/settings.cpp
  plugin2l/config_folder.cpp
  plugin2l/home_folder.cpp
  plugin2l/home_name.cpp
  plugin2l/template_folders.cpp)
target_include_directories(quimbral2l_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(quimbral2l_core PUBLIC UNICODE)
target_compile_options(quimbral2l_core PRIVATE ${FAR2L_PLUGIN_COMPILE_OPTIONS})

add_library(quimbral2l MODULE plugin2l/exports.cpp)
target_compile_options(quimbral2l PRIVATE ${FAR2L_PLUGIN_COMPILE_OPTIONS})
target_link_libraries(quimbral2l PRIVATE quimbral2l_core)
set_target_properties(quimbral2l PROPERTIES PREFIX "" SUFFIX ".far-plug-wide"
  OUTPUT_NAME quimbral LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/far2l)
if(APPLE)
  target_link_options(quimbral2l PRIVATE -Wl,-dead_strip)
elseif(QUIMBRAL_SANITIZE)
  # The sanitizers' runtime is the test program's: the plugin leaves its
  # calls for the program to resolve.
  target_link_options(quimbral2l PRIVATE -Wl,--as-needed -Wl,--gc-sections)
else()
  target_link_options(quimbral2l PRIVATE -Wl,-z,defs -Wl,--as-needed -Wl,--gc-sections)
endif()

include(cmake/lang_files.cmake)

# The plugin folder: the plugin stripped, its language and help files beside
# it (far2l reads them from the plugin's own folder), and a ReadMe.txt.
set(DIST2L_DIR ${CMAKE_BINARY_DIR}/dist2l/quimbral)
set(notes ${CMAKE_CURRENT_BINARY_DIR}/dist2l-notes)
configure_file(${CMAKE_SOURCE_DIR}/lang/ReadMe-far2l.txt.in ${notes}/ReadMe.txt @ONLY
  NEWLINE_STYLE UNIX)
add_custom_command(OUTPUT ${DIST2L_DIR}/quimbral.far-plug-wide
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DIST2L_DIR}
  COMMAND ${CMAKE_STRIP} -x -o ${DIST2L_DIR}/quimbral.far-plug-wide $<TARGET_FILE:quimbral2l>
  DEPENDS quimbral2l
  COMMENT "Plugin folder ${DIST2L_DIR}")
include(cmake/folder_target.cmake)
add_folder_target(dist2l ${DIST2L_DIR} ${DIST2L_DIR}/quimbral.far-plug-wide
  ${QUIMBRAL_LANG2L_FILES} ${notes}/ReadMe.txt)
include(cmake/template_sets.cmake)
add_template_sets(dist2l ${DIST2L_DIR})
# An instrumented plugin loads only into an instrumented program: the
# sanitizers' tree makes the folder for its tests, and no package.
if(QUIMBRAL_SANITIZE)
  add_custom_target(package VERBATIM
    COMMAND ${CMAKE_COMMAND} -E echo "no package here: the plugin of this tree is instrumented")
else()
  include(cmake/packages.cmake)
endif()

include(CTest)
if(BUILD_TESTING AND QUIMBRAL_SANITIZE)
  # The tests that run the plugin; far2l itself, the bench and the checks of
  # the shipped image are the plain tree's.
  add_subdirectory(tests/far2l)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_subdirectory(tests/fuzz)
  endif()
elseif(BUILD_TESTING)
  add_subdirectory(tests/far2l)
  add_subdirectory(tests/lang)
  add_subdirectory(bench/far2l)
  # A far2l runs only the plugins of its own machine: a cross-built tree
  # has none to run them in.
  if(NOT CMAKE_CROSSCOMPILING)
    set(QUIMBRAL_FAR2L_PLUGIN_DIR ${DIST2L_DIR})
    include(tests/e2e/far2l.cmake)
  endif()
endif()
