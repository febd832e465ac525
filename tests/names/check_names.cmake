# Lists the cases of every test program in SUITES ('|' between them) and fails on a parameter shown
# as raw bytes ("# GetParam() = 72-byte object <FE-BF ...>").
string(REPLACE "|" ";" suites "${SUITES}")
foreach(suite IN LISTS suites)
  execute_process(COMMAND ${suite} --gtest_list_tests RESULT_VARIABLE status OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${suite} --gtest_list_tests failed (${status}): ${errors}")
  endif()
  string(REGEX MATCHALL "[^\n]*-byte object <[^\n]*" raw "${listing}")
  if(raw)
    string(REPLACE ";" "\n" raw "${raw}")
    message(FATAL_ERROR "${suite}: parameters without a readable printer:\n${raw}")
  endif()
endforeach()
