# The ids of the messages, enum MessageId, come from the [lng] sections of
# lang/English.txt and lang/Russian.txt, as the texts do: one source for both.
# They are written at configure time, into
#   <build>/generated/module/messages.h
# so that the header is there before any target compiles, and every target
# finds it, as "module/messages.h" and, from module/, as "messages.h". A
# change of either source (or of the scripts) configures the tree again; the
# header is rewritten only when the ids change. Ids that differ between the
# languages stop the configuration.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(MESSAGE_ID_SOURCES ${PROJECT_SOURCE_DIR}/lang/English.txt ${PROJECT_SOURCE_DIR}/lang/Russian.txt)
set(MESSAGE_ID_WRITER ${PROJECT_SOURCE_DIR}/lang/write_message_ids.py)
set(MESSAGE_IDS_HEADER ${CMAKE_BINARY_DIR}/generated/module/messages.h)
execute_process(
  COMMAND ${Python3_EXECUTABLE} ${MESSAGE_ID_WRITER} --header ${MESSAGE_IDS_HEADER} ${MESSAGE_ID_SOURCES}
  RESULT_VARIABLE message_ids_result
  ERROR_VARIABLE message_ids_errors)
if(NOT message_ids_result EQUAL 0)
  message(FATAL_ERROR "The message ids from lang/:\n${message_ids_errors}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MESSAGE_ID_SOURCES} ${MESSAGE_ID_WRITER}
  ${PROJECT_SOURCE_DIR}/lang/write_lang_files.py)
include_directories(${CMAKE_BINARY_DIR}/generated ${CMAKE_BINARY_DIR}/generated/module)
