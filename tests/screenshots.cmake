# The README's pictures in docs/ (every screen in Korean and in English) must still be what
# scripts/screenshots.sh makes, within the image comparer's tolerance (a pixel differs when a channel
# is more than 16 of 255 off; at most 0.5 % of the pixels may differ). After a change of look,
# `scripts/screenshots.sh` makes them afresh.
# The normal build only: the script reads the build's own asset root.
if(PR_SANITIZE OR NOT TARGET parcel-rush OR NOT TARGET stage-checker OR NOT TARGET contact-sheet
   OR NOT TARGET image-compare OR NOT TARGET assets)
  return()
endif()
add_test(NAME Screenshots.MatchTheCommittedOnes
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DBUILD=${CMAKE_BINARY_DIR}
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/screenshots -DCOMPARE=$<TARGET_FILE:image-compare>
    -P ${CMAKE_CURRENT_SOURCE_DIR}/screenshots/check_screenshots.cmake)
set_tests_properties(Screenshots.MatchTheCommittedOnes PROPERTIES ENVIRONMENT "${PR_TEST_ENV}" TIMEOUT 600
  LABELS screenshots)
