# The game for the browser: parcel-rush.js + .wasm + .data (the asset root, preloaded at /assets).
set(PR_WEB_ASSET_MOUNT /assets)
file(GLOB WEB_MAIN_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/app/web/*.cpp)
add_executable(parcel-rush ${WEB_MAIN_SOURCES})
set_target_properties(parcel-rush PROPERTIES SUFFIX ".js")
target_link_libraries(parcel-rush PRIVATE game)
target_compile_definitions(parcel-rush PRIVATE PR_WEB_ASSET_ROOT="${PR_WEB_ASSET_MOUNT}")

# The asset root's own folders only (a built root also holds the build system's files).
file(GLOB ASSET_FOLDERS LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PR_ASSET_ROOT}/*)
set(PRELOADS "")
foreach(folder ${ASSET_FOLDERS})
  get_filename_component(name ${folder} NAME)
  if(IS_DIRECTORY ${folder} AND NOT name STREQUAL "CMakeFiles")
    list(APPEND PRELOADS "SHELL:--preload-file ${folder}@${PR_WEB_ASSET_MOUNT}/${name}")
  endif()
endforeach()
# The link packs these: it runs again when one changes.
file(GLOB_RECURSE ASSET_FILES CONFIGURE_DEPENDS ${PR_ASSET_ROOT}/*)
list(FILTER ASSET_FILES EXCLUDE REGEX "/CMakeFiles/")
list(FILTER ASSET_FILES INCLUDE REGEX "^${PR_ASSET_ROOT}/[^/]+/")  # the folders only, as packed
set(WEB_JS_FUNCTIONS ${PROJECT_SOURCE_DIR}/cmake/web-js-functions.json)
set_property(TARGET parcel-rush APPEND PROPERTY LINK_DEPENDS ${WEB_JS_FUNCTIONS} ${ASSET_FILES})
target_link_options(parcel-rush PRIVATE
  ${PRELOADS}
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  # JavaScript helpers called from JavaScript inside SDL's sound code and the storage code, which the
  # linker cannot see; a file, since their names start with a $.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_JS_FUNCTIONS}
  -sEXPORTED_RUNTIME_METHODS=ccall)
