# A solution replayed on a stage file that changed since it was made: the checker must say so (exit
# status 3, naming the checksums) instead of playing it and reporting a death.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/txt)
file(READ ${ASSETS}/txt/stg1.txt stage)
# One box moved by a single file unit.
string(REGEX REPLACE "^([^;]*;1,)([0-9]+)" "\\1\\21" changed "${stage}")
if(changed STREQUAL stage)
  message(FATAL_ERROR "could not change txt/stg1.txt")
endif()
file(WRITE ${WORK}/txt/stg1.txt "${changed}")
file(COPY ${ASSETS}/txt/stg1.sol DESTINATION ${WORK}/txt)
execute_process(COMMAND ${CHECKER} --assets ${WORK} --replay 1 ${WORK}/txt/stg1.sol
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 3)
  message(FATAL_ERROR "expected exit status 3 for a changed stage, got ${status}: ${out}${err}")
endif()
if(NOT err MATCHES "made for another version of txt/stg1.txt" OR out MATCHES "died")
  message(FATAL_ERROR "the refusal does not name the changed stage: ${out}${err}")
endif()
# The unchanged file replays.
file(COPY ${ASSETS}/txt/stg1.txt DESTINATION ${WORK}/txt)
execute_process(COMMAND ${CHECKER} --assets ${WORK} --list 1 RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES "\n-2 -2 -1 ")
  message(FATAL_ERROR "--list of stage 1 does not show its finish line: ${out}")
endif()
file(REMOVE_RECURSE ${WORK})
