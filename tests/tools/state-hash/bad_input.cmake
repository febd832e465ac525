# Bad input to the state hasher: a missing solution, a solution of another stage and a solution of a
# changed stage file each end with one line naming the file and the reason, and no hash lines.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/txt)
file(READ ${ASSETS}/txt/stg1.txt stage)
string(REGEX REPLACE "^([^;]*;1,)([0-9]+)" "\\1\\21" changed "${stage}")
file(WRITE ${WORK}/txt/stg1.txt "${changed}")
file(COPY ${ASSETS}/txt/stg1.sol DESTINATION ${WORK}/txt)

function(expect_refusal expected_status pattern)
  execute_process(COMMAND ${HASHER} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected_status OR NOT err MATCHES "^state-hash: [^\n]*${pattern}[^\n]*\n$"
     OR NOT out STREQUAL "")
    message(FATAL_ERROR "state-hash ${ARGN}: expected status ${expected_status} and one line matching "
      "'${pattern}', got ${status}: ${err} (output: ${out})")
  endif()
endfunction()

expect_refusal(1 "${WORK}/none.sol: cannot be opened" 1 ${WORK}/none.sol --assets ${ASSETS})
expect_refusal(1 "a solution of stage 1, not of stage 2" 2 ${ASSETS}/txt/stg1.sol --assets ${ASSETS})
expect_refusal(3 "made for another version of txt/stg1.txt" 1 ${WORK}/txt/stg1.sol --assets ${WORK})
expect_refusal(2 "is not a whole number" 21 ${ASSETS}/txt/stg1.sol)
expect_refusal(2 "unknown option" 1 ${ASSETS}/txt/stg1.sol --fast)
file(REMOVE_RECURSE ${WORK})
