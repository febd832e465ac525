# The game's own program, for the game tests that start it as a player would (tests/game/app/).
if(TARGET game_tests AND TARGET parcel-rush)
  target_compile_definitions(game_tests PRIVATE PR_GAME_PROGRAM="$<TARGET_FILE:parcel-rush>")
  add_dependencies(game_tests parcel-rush)
endif()
