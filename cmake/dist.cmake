# The folder users copy into the host's Plugins folder, and its ZIP.
# The 1.x language and help files come from cmake/lang_files.cmake.
set(DIST_DIR ${CMAKE_BINARY_DIR}/dist/quimbral)

# file_id.diz is a box of fixed width: pad the name and version line to it.
set(DIZ_INNER_WIDTH 42)
string(LENGTH "quimbral ${PROJECT_VERSION}" diz_title_length)
math(EXPR diz_pad_length "${DIZ_INNER_WIDTH} - ${diz_title_length}")
if(diz_pad_length LESS 1)
  message(FATAL_ERROR "Version ${PROJECT_VERSION} does not fit into file_id.diz")
endif()
string(REPEAT " " ${diz_pad_length} DIZ_VERSION_PAD)
configure_file(${CMAKE_SOURCE_DIR}/lang/file_id.diz.in ${CMAKE_BINARY_DIR}/file_id.diz
  @ONLY NEWLINE_STYLE CRLF)
configure_file(${CMAKE_SOURCE_DIR}/lang/ReadMe.txt.in ${CMAKE_BINARY_DIR}/ReadMe.txt
  @ONLY NEWLINE_STYLE CRLF)

# The build tree keeps the linked DLL with its symbols (the tests read its
# entry point from them); the folder gets the stripped copy. Every file of
# the folder is a real output, so an up-to-date tree rewrites nothing (cpack
# builds the tree again before it packs, maybe while tests load the DLL).
find_program(MINGW_STRIP NAMES i686-w64-mingw32-strip REQUIRED)
add_custom_command(OUTPUT ${DIST_DIR}/quimbral.dll
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DIST_DIR}
  COMMAND ${MINGW_STRIP} --strip-all -o ${DIST_DIR}/quimbral.dll $<TARGET_FILE:quimbral>
  DEPENDS quimbral
  COMMENT "Plugin folder ${DIST_DIR}")
set(DIST_FILES ${DIST_DIR}/quimbral.dll)
foreach(source IN LISTS QUIMBRAL_LANG1_FILES ITEMS ${CMAKE_BINARY_DIR}/file_id.diz ${CMAKE_BINARY_DIR}/ReadMe.txt)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${DIST_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DIST_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${DIST_DIR}/${name}
    DEPENDS ${source})
  list(APPEND DIST_FILES ${DIST_DIR}/${name})
endforeach()
add_custom_target(dist ALL DEPENDS ${DIST_FILES})
# Written by language_files first, so the two targets never write them at once.
add_dependencies(dist language_files)

# The ZIP holds the folder quimbral/ and in it exactly the files above, so it
# unpacks straight into the host's Plugins folder.
install(FILES ${DIST_FILES} DESTINATION quimbral)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME quimbral-${PROJECT_VERSION}-win32)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)
