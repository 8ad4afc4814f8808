# The template sets shipped with the native builds (3.x and far2l), copied
# from templates/ into templates/ of the plugin folder, as the plugin looks
# for them beside itself; installed and packed with the rest of the folder.
# The 1.x build has no options and ships none.
set(TEMPLATE_SET_FILES
  classic/c.source classic/c.header classic/cpp.source classic/cpp.header
  class/c.source class/c.header class/cpp.source class/cpp.header
  extern-c/c.source extern-c/c.header)

# add_template_sets(TARGET FOLDER): the copies into FOLDER/templates/, each a
# real output, made before the plugin folder's TARGET is done.
function(add_template_sets target folder)
  set(files)
  foreach(file IN LISTS TEMPLATE_SET_FILES)
    get_filename_component(set_folder ${folder}/templates/${file} DIRECTORY)
    add_custom_command(OUTPUT ${folder}/templates/${file}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${set_folder}
      COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/templates/${file}
        ${folder}/templates/${file}
      DEPENDS ${PROJECT_SOURCE_DIR}/templates/${file})
    list(APPEND files ${folder}/templates/${file})
  endforeach()
  add_custom_target(${target}_templates DEPENDS ${files})
  add_dependencies(${target} ${target}_templates)
endfunction()
