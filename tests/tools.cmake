# Tests of the asset tools themselves (sheet packer, sound synthesiser): no engine, no assets.
if(NOT TARGET sheet_packer_core OR NOT TARGET sound_synth_core)
  return()
endif()
file(GLOB_RECURSE TOOL_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tools/*.cpp)
add_executable(tools_tests ${TOOL_TEST_SOURCES})
target_link_libraries(tools_tests PRIVATE sheet_packer_core sound_synth_core pugixml::pugixml GTest::gtest_main)
gtest_discover_tests(tools_tests
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  DISCOVERY_MODE PRE_TEST
  TEST_LIST tools_tests_list
  PROPERTIES TIMEOUT 120)
# A list value (the environment) does not survive the discovery's PROPERTIES, which flattens it; it is
# set by a script that CTest runs once the discovered tests are known.
set(tools_tests_env ${CMAKE_CURRENT_BINARY_DIR}/tools_tests_env.cmake)
file(WRITE ${tools_tests_env} "set_tests_properties(\${tools_tests_list} PROPERTIES ENVIRONMENT \"${PR_TEST_ENV}\")\n")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${tools_tests_env})
