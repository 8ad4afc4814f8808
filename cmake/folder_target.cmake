# add_folder_target(TARGET FOLDER BUILT_FILE SOURCES...)
# The target (part of all) that makes a plugin folder: BUILT_FILE, already an
# output of a command of the caller's (the plugin, stripped), and a copy of
# each source file beside it. Every file is a real output, so an up-to-date
# tree rewrites nothing. The language files among the sources are written by
# the target language_files first, so the two targets never write them at
# once.
function(add_folder_target target folder built_file)
  set(files ${built_file})
  foreach(source IN LISTS ARGN)
    get_filename_component(name ${source} NAME)
    add_custom_command(OUTPUT ${folder}/${name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${folder}/${name}
      DEPENDS ${source})
    list(APPEND files ${folder}/${name})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${files})
  add_dependencies(${target} language_files)
endfunction()
