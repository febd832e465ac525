# One stage's solution through the state hasher and the stage checker: the hasher's last line is
# "cleared F" with F the checker's frame, and every frame stepped before it has one "frame hash" line.
set(solution ${ASSETS}/txt/stg${STAGE}.sol)
execute_process(COMMAND ${HASHER} ${STAGE} ${solution} --assets ${ASSETS}
  RESULT_VARIABLE status OUTPUT_VARIABLE hashes ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "state-hash ${STAGE} exited with ${status}: ${err}")
endif()
execute_process(COMMAND ${CHECKER} --assets ${ASSETS} --replay ${STAGE} ${solution}
  RESULT_VARIABLE status OUTPUT_VARIABLE checked ERROR_VARIABLE err)
if(NOT checked MATCHES "cleared at frame ([0-9]+)")
  message(FATAL_ERROR "stage-checker does not clear stage ${STAGE}: ${checked}${err}")
endif()
set(frame ${CMAKE_MATCH_1})
if(NOT hashes MATCHES "\ncleared ${frame}\n$")
  string(REGEX MATCH "[^\n]*\n$" last "${hashes}")
  message(FATAL_ERROR "state-hash ends with '${last}', the checker clears on frame ${frame}")
endif()
string(REPEAT "[0-9a-f]" 16 hex)
string(REGEX MATCHALL "(^|\n)[0-9]+ ${hex}" lines "${hashes}")
list(LENGTH lines count)
string(REGEX MATCH "\n([0-9]+) ${hex}\ncleared" last "${hashes}")
set(last_frame ${CMAKE_MATCH_1})
math(EXPR expected "${last_frame} + 1")
if(NOT count EQUAL expected OR NOT hashes MATCHES "^0 ${hex}\n" OR last_frame LESS frame)
  message(FATAL_ERROR "expected one 16-digit hash line a frame from frame 0 to the finish walk's end, "
    "got ${count} lines ending on frame ${last_frame}")
endif()
