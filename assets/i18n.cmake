# The translation catalogues assets/i18n/<language>.po, each checked by msgfmt and compiled into the
# JSON catalogue i18n/<language>.json that the game reads.
include(${PROJECT_SOURCE_DIR}/cmake/DebianPython.cmake)
file(GLOB PR_CATALOGUES LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/i18n/*.po)
list(SORT PR_CATALOGUES)
set(PR_CATALOGUES ${PR_CATALOGUES} CACHE INTERNAL "The translation catalogues (.po)")
set(compiled "")
foreach(catalogue ${PR_CATALOGUES})
  get_filename_component(language ${catalogue} NAME_WE)
  set(json ${PR_ASSET_ROOT}/i18n/${language}.json)
  add_custom_command(
    OUTPUT ${json}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PR_ASSET_ROOT}/i18n
    COMMAND ${PR_MSGFMT} --check -o /dev/null ${catalogue}
    COMMAND ${PR_DEBIAN_PYTHON} ${PROJECT_SOURCE_DIR}/tools/i18n/po_to_json.py ${catalogue} ${json}
    DEPENDS ${catalogue} ${PROJECT_SOURCE_DIR}/tools/i18n/po_to_json.py
    COMMENT "Compiling the catalogue i18n/${language}.json"
    VERBATIM)
  list(APPEND compiled ${json})
endforeach()
add_custom_target(asset_catalogues DEPENDS ${compiled})
add_dependencies(assets asset_catalogues)
