# The state hasher through the real game: each committed solution ends on the frame the stage checker
# reports, with a hash line for every frame before it, and a stale or missing solution is refused.
if(NOT TARGET state-hash OR NOT TARGET stage-checker)
  return()
endif()
foreach(stage RANGE 1 20)
  add_test(NAME StateHash${stage}.EndsWhereTheCheckerDoes
    COMMAND ${CMAKE_COMMAND} -DHASHER=$<TARGET_FILE:state-hash> -DCHECKER=$<TARGET_FILE:stage-checker>
      -DASSETS=${PR_ASSET_ROOT} -DSTAGE=${stage} -P ${CMAKE_CURRENT_SOURCE_DIR}/tools/state-hash/ends_where_checker_does.cmake)
  set_tests_properties(StateHash${stage}.EndsWhereTheCheckerDoes PROPERTIES ENVIRONMENT "${PR_TEST_ENV}"
    TIMEOUT 120 LABELS stages)
endforeach()
add_test(NAME StateHash.BadInputRefused
  COMMAND ${CMAKE_COMMAND} -DHASHER=$<TARGET_FILE:state-hash> -DASSETS=${PR_ASSET_ROOT}
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/state-hash-bad-input -P ${CMAKE_CURRENT_SOURCE_DIR}/tools/state-hash/bad_input.cmake)
set_tests_properties(StateHash.BadInputRefused PROPERTIES ENVIRONMENT "${PR_TEST_ENV}" TIMEOUT 120 LABELS stages)
