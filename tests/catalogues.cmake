# Every text key the code shows has a text in every translation catalogue, with the Korean's printf
# directives, and no catalogue keeps a key the code no longer shows.
include(${PROJECT_SOURCE_DIR}/cmake/DebianPython.cmake)
file(GLOB catalogues LIST_DIRECTORIES false CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/i18n/*.po)
add_test(NAME Catalogues.EveryShownTextInEveryLanguage
  COMMAND ${PR_DEBIAN_PYTHON} ${PROJECT_SOURCE_DIR}/tools/i18n/check_catalogues.py
    ${PROJECT_SOURCE_DIR}/src ${catalogues})
set_tests_properties(Catalogues.EveryShownTextInEveryLanguage PROPERTIES TIMEOUT 120 LABELS catalogues)
