# Engine checks that need processes of their own: SDL sets some of its state up once per process.
add_executable(sdl-side-by-side-trials ${CMAKE_CURRENT_SOURCE_DIR}/fresh_process/SdlSideBySideTrials.cpp)
target_link_libraries(sdl-side-by-side-trials PRIVATE engine)
# Decoding side by side as the first use of SDL leaves its CPU flags and the music intact, 20 times over.
add_test(NAME SdlSideBySide.FirstDecodingKeepsSdlIntactForTheMusic
  COMMAND sdl-side-by-side-trials ${PR_ASSET_ROOT} 20)
set_tests_properties(SdlSideBySide.FirstDecodingKeepsSdlIntactForTheMusic PROPERTIES
  ENVIRONMENT "${PR_TEST_ENV}" TIMEOUT 300 SKIP_RETURN_CODE 77)
if(TARGET assets)
  add_dependencies(sdl-side-by-side-trials assets)
endif()
