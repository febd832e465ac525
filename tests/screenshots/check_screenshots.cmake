# Makes the README's pictures with scripts/screenshots.sh and compares each with the one in docs/.
# -DSOURCE= -DBUILD= -DWORK= -DCOMPARE=
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND ${SOURCE}/scripts/screenshots.sh ${BUILD} ${WORK}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "scripts/screenshots.sh failed (${status}): ${out}${err}")
endif()
file(GLOB made RELATIVE "${WORK}" "${WORK}/*.png")
if(NOT made)
  message(FATAL_ERROR "scripts/screenshots.sh made no pictures in ${WORK}")
endif()
set(stale "")
foreach(picture ${made})
  execute_process(COMMAND ${COMPARE} ${SOURCE}/docs/${picture} ${WORK}/${picture}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${out}${err}")
  if(NOT status EQUAL 0)
    list(APPEND stale ${picture})
  endif()
endforeach()
if(stale)
  list(JOIN stale ", " stale)
  message(FATAL_ERROR "docs/ no longer shows what the game draws: ${stale}; run scripts/screenshots.sh "
                      "and commit the pictures")
endif()
