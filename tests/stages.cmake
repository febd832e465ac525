# The twenty stages through the real game (stage-checker, headless, no drawing): each committed solution
# clears its stage with every touch wide enough to hit (6 frames in stages 1 to 4, 3 elsewhere), each stage
# kills a courier who is only started, and a solution of a changed stage file is refused, not replayed.
if(NOT TARGET stage-checker)
  return()
endif()
set(PR_STAGE_COUNT 20)
foreach(stage RANGE 1 ${PR_STAGE_COUNT})
  set(solution ${PR_ASSET_ROOT}/txt/stg${stage}.sol)
  set(checker $<TARGET_FILE:stage-checker> --assets ${PR_ASSET_ROOT} --jobs 2)
  add_test(NAME Stage${stage}.SolutionClears COMMAND ${checker} --replay ${stage} ${solution})
  add_test(NAME Stage${stage}.StartTouchAloneDies COMMAND ${checker} --idle ${stage})
  if(stage LESS_EQUAL 4)
    set(min_window 6)
  else()
    set(min_window 3)
  endif()
  set(stage_tests Stage${stage}.SolutionClears Stage${stage}.StartTouchAloneDies)
  # The windows check the stage data (some 3.5 million frames for all twenty); the sanitizer build
  # already plays the same code through the replays, so it leaves them to the normal build.
  if(NOT PR_SANITIZE)
    add_test(NAME Stage${stage}.TouchWindows COMMAND ${checker} --windows ${stage} ${solution} --min ${min_window})
    list(APPEND stage_tests Stage${stage}.TouchWindows)
  endif()
  set_tests_properties(${stage_tests} PROPERTIES ENVIRONMENT "${PR_TEST_ENV}" TIMEOUT 600 LABELS stages)
endforeach()

add_test(NAME StageChecker.ChangedStageRefused
  COMMAND ${CMAKE_COMMAND} -DCHECKER=$<TARGET_FILE:stage-checker> -DASSETS=${PR_ASSET_ROOT}
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/changed-stage -P ${CMAKE_CURRENT_SOURCE_DIR}/stages/changed_stage.cmake)
set_tests_properties(StageChecker.ChangedStageRefused PROPERTIES ENVIRONMENT "${PR_TEST_ENV}" TIMEOUT 120
  LABELS stages)
