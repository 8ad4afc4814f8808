# End-to-end tests in a real far2l, in tmux, for the native tree: the probe
# plugin for the far2l harness itself and the built plugin folder, each
# copied under a personal plugins path of the test's own. The far2l is the
# one tools/find-far2l finds; without one the scripts say so and skip.
# Before including: QUIMBRAL_FAR2L_PLUGIN_DIR, the built folder quimbral/.
find_program(PYTHON3 NAMES python3 REQUIRED)
set(FAR2L_E2E_DIR ${CMAKE_BINARY_DIR}/tests/e2e)

# Alone in its folder: far2l takes every plugin file under the path it scans.
add_library(far2l_probe MODULE ${CMAKE_CURRENT_LIST_DIR}/far2l_probe_plugin.cpp)
set_target_properties(far2l_probe PROPERTIES PREFIX "" SUFFIX ".far-plug-wide"
  CXX_VISIBILITY_PRESET hidden
  LIBRARY_OUTPUT_DIRECTORY ${FAR2L_E2E_DIR}/far2l_probe)
target_link_options(far2l_probe PRIVATE -Wl,-z,defs)

set(FAR2L_E2E_ENVIRONMENT
  TOOLS_DIR=${PROJECT_SOURCE_DIR}/tools
  BUILD_DIR=${CMAKE_BINARY_DIR}
  E2E_SCRATCH=${FAR2L_E2E_DIR}/scratch
  FAR2L_PROBE_PLUGIN=$<TARGET_FILE_DIR:far2l_probe>
  QUIMBRAL_FAR2L_PLUGIN=${QUIMBRAL_FAR2L_PLUGIN_DIR}
  PYTHONDONTWRITEBYTECODE=1)

file(MAKE_DIRECTORY ${FAR2L_E2E_DIR})
function(add_far2l_e2e_test script)
  add_test(NAME e2e.${script}
    COMMAND ${PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/${script}.py -v
    WORKING_DIRECTORY ${FAR2L_E2E_DIR})
  set_tests_properties(e2e.${script} PROPERTIES ENVIRONMENT "${FAR2L_E2E_ENVIRONMENT}" TIMEOUT 600
    SKIP_RETURN_CODE 77)
endfunction()
add_far2l_e2e_test(test_far2l_run)
add_far2l_e2e_test(test_far2l_module)
add_far2l_e2e_test(test_far2l_options)
