# The folders users copy into a host's Plugins folder, one per build, as the
# tests load them and as cmake/packages.cmake installs and packs them:
#   build/dist/quimbral/       1.x hosts (32-bit)
#   build/dist3/quimbral/      3.x hosts, 32-bit
#   build/x64/dist3/quimbral/  3.x hosts, 64-bit
# The language and help files come from cmake/lang_files.cmake, the native
# builds' template sets from cmake/template_sets.cmake.
include(cmake/folder_target.cmake)
include(cmake/template_sets.cmake)

# file_id.diz is a box of fixed width: pads a line to it.
set(DIZ_INNER_WIDTH 42)
function(pad_diz_line text variable)
  string(LENGTH "${text}" length)
  math(EXPR pad "${DIZ_INNER_WIDTH} - ${length}")
  if(pad LESS 1)
    message(FATAL_ERROR "\"${text}\" does not fit into file_id.diz")
  endif()
  string(REPEAT " " ${pad} spaces)
  set(${variable} "${text}${spaces}" PARENT_SCOPE)
endfunction()

# add_plugin_folder(TARGET DLL_TARGET FOLDER HOST_NAME HOST_LINE SETTINGS_TEXT LANG_FILES...)
# Builds FOLDER/quimbral/ from the DLL (stripped; the build tree keeps the
# linked DLL with its symbols) and the files.
function(add_plugin_folder target dll folder host_name host_line settings_text)
  set(dir ${folder}/quimbral)
  set(DIZ_HOST_LINE)
  pad_diz_line("quimbral ${PROJECT_VERSION}" DIZ_TITLE_LINE)
  pad_diz_line("New C/C++ modules, ${host_name}" DIZ_HOST_LINE)
  set(HOST_LINE "${host_line}")
  set(SETTINGS_TEXT "${settings_text}")
  # Where each generation's installer puts the host, for the example path.
  if(host_name MATCHES "^FAR 1")
    set(PLUGINS_EXAMPLE "C:\\Program Files\\Far\\Plugins")
  else()
    set(PLUGINS_EXAMPLE "C:\\Program Files\\Far Manager\\Plugins")
  endif()
  set(notes ${CMAKE_CURRENT_BINARY_DIR}/${target}-notes)
  configure_file(${CMAKE_SOURCE_DIR}/lang/file_id.diz.in ${notes}/file_id.diz @ONLY NEWLINE_STYLE CRLF)
  configure_file(${CMAKE_SOURCE_DIR}/lang/ReadMe.txt.in ${notes}/ReadMe.txt @ONLY NEWLINE_STYLE CRLF)

  add_custom_command(OUTPUT ${dir}/quimbral.dll
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    # strip writes the time of its run into the PE header unless
    # SOURCE_DATE_EPOCH names one: none, as the link writes (no timestamp),
    # so that the same sources make the same DLL.
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0
      ${CMAKE_STRIP} --strip-all -o ${dir}/quimbral.dll $<TARGET_FILE:${dll}>
    DEPENDS ${dll}
    COMMENT "Plugin folder ${dir}")
  add_folder_target(${target} ${dir} ${dir}/quimbral.dll ${ARGN} ${notes}/file_id.diz
    ${notes}/ReadMe.txt)
  if(NOT host_name MATCHES "^FAR 1")
    add_template_sets(${target} ${dir})
  endif()
endfunction()

set(DIST3_DIR ${CMAKE_BINARY_DIR}/dist3/quimbral)
if(TREE_ARCH STREQUAL x64)
  set(far3_bits 64)
else()
  set(far3_bits 32)
endif()
add_plugin_folder(dist3 quimbral3 ${CMAKE_BINARY_DIR}/dist3
  "FAR 3.x ${far3_bits}-bit"
  "A native plugin for FAR Manager 3.0 build 5825 or later, ${far3_bits}-bit (${TREE_ARCH}).\r\nFor the ${far3_bits}-bit FAR Manager only: take the build that matches yours."
  "The type chosen is remembered in FAR Manager's own settings, as the value\r\nModuleType in the plugin's settings, which FAR keeps in its profile, in\r\n%APPDATA%\\Far Manager\\Profile\\PluginsData\\6C50D684-D69F-4BB3-AFEF-7391D6837669.db\r\n(the x86 and x64 builds share them); the names typed before are kept by\r\nFAR Manager in the dialog's history (Ctrl+Down)."
  ${QUIMBRAL_LANG3_FILES})

if(BUILD_1X_PLUGIN)
  set(DIST_DIR ${CMAKE_BINARY_DIR}/dist/quimbral)
  add_plugin_folder(dist quimbral ${CMAKE_BINARY_DIR}/dist
    "FAR 1.70"
    "A plugin for FAR Manager 1.70 (32-bit). The 32-bit FAR 2.0 and 3.x load it\r\ntoo, as a plugin of the old kind; for FAR 3.x take the native build."
    "The type chosen is remembered in the registry, as the value ModuleType in\r\nthe host's key HKEY_CURRENT_USER\\Software\\Far\\Plugins\\quimbral (FAR 2.0:\r\nSoftware\\Far2\\..., FAR 3.x: Software\\Far Manager\\...); the names typed\r\nbefore are kept by FAR Manager in the dialog's history (Ctrl+Down)."
    ${QUIMBRAL_LANG1_FILES})
endif()
