# The desktop program and the stage checker as a shell runs them: what they print where, how they end
# without a display, and the screenshots they take.
if(NOT TARGET parcel-rush OR NOT TARGET stage-checker)
  return()
endif()
foreach(case NoDisplay ResetSettingsNoteOnStandardError FramesEndAWindowRun DumpStateIsOnlyJson FrameReport SeveralScreenshots
             CheckerAnswersOnly SharedStages)
  add_test(NAME Program.${case}
    COMMAND ${CMAKE_COMMAND} -DCASE=${case} -DGAME=$<TARGET_FILE:parcel-rush>
      -DCHECKER=$<TARGET_FILE:stage-checker> -DASSETS=${PR_ASSET_ROOT}
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/program-${case} -P ${CMAKE_CURRENT_SOURCE_DIR}/program/check_program.cmake)
  set_tests_properties(Program.${case} PROPERTIES ENVIRONMENT "${PR_TEST_ENV}" TIMEOUT 600)
endforeach()
