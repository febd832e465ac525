# Tests of the tools themselves (sheet packer, sound synthesiser, image comparer): no engine, no assets.
if(NOT TARGET sheet_packer_core OR NOT TARGET sound_synth_core OR NOT TARGET image_compare_core)
  return()
endif()
file(GLOB_RECURSE TOOL_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tools/*.cpp)
add_executable(tools_tests ${TOOL_TEST_SOURCES})
target_link_libraries(tools_tests PRIVATE sheet_packer_core sound_synth_core image_compare_core pugixml::pugixml
  GTest::gtest_main)
target_include_directories(tools_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})  # support/CaseName.h
pr_discover_tests(tools_tests 120)
