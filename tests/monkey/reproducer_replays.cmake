# Runs MONKEY for STEPS steps of SEED, keeping the reproducer of its last dialog in SCRIPT,
# then replays SCRIPT in DEMO_SCRIPT: the replay's final dump must equal the state the
# monkey's dialog ended in, with nothing but the script to go on (its screen line included).
execute_process(COMMAND ${MONKEY} --seed ${SEED} --steps ${STEPS} --keep-script --script ${SCRIPT}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "demo-monkey exited ${code}:\n${err}")
endif()
string(REGEX MATCH "state: ([^\n]*)" found "${out}")
if(NOT found)
  message(FATAL_ERROR "demo-monkey printed no state:\n${out}")
endif()
set(want "${CMAKE_MATCH_1}")
execute_process(COMMAND ${DEMO_SCRIPT} ${SCRIPT} RESULT_VARIABLE code OUTPUT_VARIABLE replay ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "demo-script ${SCRIPT} exited ${code}:\n${err}")
endif()
string(STRIP "${replay}" replay)
string(REGEX REPLACE ".*\n" "" got "${replay}")
if(NOT got STREQUAL want)
  message(FATAL_ERROR "the replay of ${SCRIPT} ends elsewhere\nmonkey: ${want}\nreplay: ${got}")
endif()
