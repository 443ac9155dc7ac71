# Runs TOOL on SCRIPT and checks the exit status and standard error against the script's
# first line, "# exit N: MESSAGE": the status must be N and standard error must start with
# MESSAGE.
file(STRINGS ${SCRIPT} header LIMIT_COUNT 1)
if(NOT header MATCHES "^# exit ([0-9]+): (.*)$")
  message(FATAL_ERROR "${SCRIPT}: the first line must read \"# exit N: MESSAGE\"")
endif()
set(want_code ${CMAKE_MATCH_1})
set(want_message "${CMAKE_MATCH_2}")
execute_process(COMMAND ${TOOL} ${SCRIPT} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${err}" "${want_message}" at)
if(NOT code STREQUAL want_code OR NOT at EQUAL 0)
  message(FATAL_ERROR "expected exit ${want_code} with \"${want_message}\"\n"
                      "got exit ${code} with standard error:\n${err}")
endif()
