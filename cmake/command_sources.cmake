# The command's own sources, the same in every build: they make no system
# call and know no host, asking both through module/file_port.h and
# module/host_port.h (tests/check_command_objects.py holds them to it).
set(COMMAND_SOURCES
  module/create_module.cpp
  module/command_failure.cpp
  module/command_line_name.cpp
  module/dialog_answer.cpp
  module/file_names.cpp
  module/guard_name.cpp
  module/host_record.cpp
  module/licence_text.cpp
  module/message_boxes.cpp
  module/module_options.cpp
  module/module_templates.cpp
  module/module_writer.cpp
  module/name_refusals.cpp
  module/options_dialog.cpp
  module/placeholders.cpp
  module/template_fill.cpp
  module/template_sets.cpp
  module/text.cpp
  module/text_file.cpp
  module/utf8_conversion.cpp)
list(TRANSFORM COMMAND_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
# Its own loops over strings, which the compiler would otherwise make calls
# of the C library's (strlen, memset): the builds keep them loops.
set(COMMAND_LOOP_SOURCES module/text.cpp module/placeholders.cpp module/template_fill.cpp)
list(TRANSFORM COMMAND_LOOP_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
