# The stage loader's fuzz target replayed over its seed corpus: the suite never fuzzes, it only
# checks that every seed (and every input that once broke the loader) still loads cleanly.
set(PR_STAGE_CORPUS ${PROJECT_SOURCE_DIR}/tools/fuzz-stage-loader/corpus)
if(TARGET fuzz-stage-loader-seeds)
  add_test(NAME StageLoaderFuzzSeeds COMMAND fuzz-stage-loader-seeds ${PR_STAGE_CORPUS})
  set_tests_properties(StageLoaderFuzzSeeds PROPERTIES ENVIRONMENT "${PR_TEST_ENV}")
endif()
if(TARGET fuzz-stage-loader)
  # The libFuzzer binary itself, with -runs=0: loads the corpus once and stops.
  add_test(NAME StageLoaderFuzzerCorpus
           COMMAND ${PROJECT_BINARY_DIR}/tools/fuzz-stage-loader/fuzz_loadTxt -runs=0 ${PR_STAGE_CORPUS})
endif()
