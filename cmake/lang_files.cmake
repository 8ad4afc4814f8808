# The texts and help of each language live in one UTF-8 source in lang/; the
# build writes from it the files each host generation reads, so that the
# builds cannot drift apart:
#   QUIMBRAL_LANG1_FILES  build/lang/oem/: for 1.x hosts, in the language's
#                         OEM code page, CR LF (the plugin folder's copies)
#   QUIMBRAL_LANG3_FILES  build/lang/utf8/: for 3.x hosts, the same texts in
#                         UTF-8 with a byte-order mark, CR LF, the same names
#   QUIMBRAL_LANG2L_FILES build/lang/far2l/: for far2l, UTF-8 without the
#                         mark, LF, the same names; the same messages, and
#                         the help with far2l's own lines for those marked
#                         for Windows
# A folder assembled from them in another directory depends on the files and
# on the target language_files, which is what writes them there.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(LANG_WRITER ${CMAKE_SOURCE_DIR}/lang/write_lang_files.py)
set(LANG_OEM_DIR ${CMAKE_BINARY_DIR}/lang/oem)
set(LANG_UTF8_DIR ${CMAKE_BINARY_DIR}/lang/utf8)
set(LANG_FAR2L_DIR ${CMAKE_BINARY_DIR}/lang/far2l)
set(QUIMBRAL_LANG1_FILES)
set(QUIMBRAL_LANG3_FILES)
set(QUIMBRAL_LANG2L_FILES)

# Writes the four files of one language; a character outside its 1.x code
# page stops the build.
function(add_language source name code_page)
  set(oem ${LANG_OEM_DIR}/${name}.lng ${LANG_OEM_DIR}/${name}.hlf)
  set(utf8 ${LANG_UTF8_DIR}/${name}.lng ${LANG_UTF8_DIR}/${name}.hlf)
  set(far2l ${LANG_FAR2L_DIR}/${name}.lng ${LANG_FAR2L_DIR}/${name}.hlf)
  add_custom_command(OUTPUT ${oem} ${utf8} ${far2l}
    COMMAND ${Python3_EXECUTABLE} ${LANG_WRITER} --source ${CMAKE_SOURCE_DIR}/lang/${source}
      --code-page ${code_page} --name ${name} --oem-dir ${LANG_OEM_DIR} --utf8-dir ${LANG_UTF8_DIR}
      --far2l-dir ${LANG_FAR2L_DIR}
    DEPENDS ${LANG_WRITER} ${CMAKE_SOURCE_DIR}/lang/${source}
    COMMENT "Language files ${name} from lang/${source}"
    VERBATIM)
  set(QUIMBRAL_LANG1_FILES ${QUIMBRAL_LANG1_FILES} ${oem} PARENT_SCOPE)
  set(QUIMBRAL_LANG3_FILES ${QUIMBRAL_LANG3_FILES} ${utf8} PARENT_SCOPE)
  set(QUIMBRAL_LANG2L_FILES ${QUIMBRAL_LANG2L_FILES} ${far2l} PARENT_SCOPE)
endfunction()

# English stays in ASCII, which reads the same in every English OEM code
# page (437, 850).
add_language(English.txt QuimbralEng ascii)
add_language(Russian.txt QuimbralRus cp866)

add_custom_target(language_files ALL DEPENDS ${QUIMBRAL_LANG1_FILES} ${QUIMBRAL_LANG3_FILES}
  ${QUIMBRAL_LANG2L_FILES})
