# Test names stay the same from build to build: a parameterised case shows its parameter as readable
# text, never as the bytes (and heap addresses) of the object, so `ctest -R NAME` finds it every time.
set(listed_suites)
foreach(suite engine_tests game_tests tools_tests)
  if(TARGET ${suite})
    list(APPEND listed_suites $<TARGET_FILE:${suite}>)
  endif()
endforeach()
string(REPLACE ";" "|" listed_suites "${listed_suites}")
add_test(NAME TestNames.ParametersPrintReadably
  COMMAND ${CMAKE_COMMAND} "-DSUITES=${listed_suites}" -P ${CMAKE_CURRENT_SOURCE_DIR}/names/check_names.cmake)
set_tests_properties(TestNames.ParametersPrintReadably PROPERTIES ENVIRONMENT "${PR_TEST_ENV}" TIMEOUT 120)
