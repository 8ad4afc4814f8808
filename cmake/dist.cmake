# The folder users copy into the host's Plugins folder, and its ZIP.
set(DIST_DIR ${CMAKE_BINARY_DIR}/dist/quimbral)
set(LANG_FILES
  ${CMAKE_SOURCE_DIR}/lang/QuimbralEng.lng
  ${CMAKE_SOURCE_DIR}/lang/QuimbralRus.lng
  ${CMAKE_SOURCE_DIR}/lang/QuimbralEng.hlf
  ${CMAKE_SOURCE_DIR}/lang/QuimbralRus.hlf)
configure_file(${CMAKE_SOURCE_DIR}/lang/file_id.diz.in ${CMAKE_BINARY_DIR}/file_id.diz
  @ONLY NEWLINE_STYLE CRLF)
configure_file(${CMAKE_SOURCE_DIR}/lang/ReadMe.txt.in ${CMAKE_BINARY_DIR}/ReadMe.txt
  @ONLY NEWLINE_STYLE CRLF)

# The build tree keeps the linked DLL with its symbols (the tests read its
# entry point from them); the folder gets the stripped copy.
find_program(MINGW_STRIP NAMES i686-w64-mingw32-strip REQUIRED)
add_custom_target(dist ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DIST_DIR}
  COMMAND ${MINGW_STRIP} --strip-all -o ${DIST_DIR}/quimbral.dll $<TARGET_FILE:quimbral>
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${LANG_FILES}
    ${CMAKE_BINARY_DIR}/file_id.diz ${CMAKE_BINARY_DIR}/ReadMe.txt ${DIST_DIR}
  DEPENDS quimbral ${LANG_FILES}
  COMMENT "Plugin folder ${DIST_DIR}")

install(DIRECTORY ${DIST_DIR} DESTINATION .)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME quimbral-${PROJECT_VERSION}-win32)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)
