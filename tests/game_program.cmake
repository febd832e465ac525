# The game's own program, for the game tests that start it as a player would (tests/game/app/).
if(TARGET game_tests AND TARGET parcel-rush)
  target_compile_definitions(game_tests PRIVATE PR_GAME_PROGRAM="$<TARGET_FILE:parcel-rush>")
  add_dependencies(game_tests parcel-rush)
endif()

# The stage checker, for the tests that start it as a shell would (tests/game/stage-checker/).
if(TARGET game_tests AND TARGET stage-checker)
  target_compile_definitions(game_tests PRIVATE PR_CHECKER_PROGRAM="$<TARGET_FILE:stage-checker>")
  add_dependencies(game_tests stage-checker)
endif()
