# Stage files assets/txt/*.txt (and their *.sol companions) copied as they are to txt/.
file(GLOB stage_files LIST_DIRECTORIES false CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/txt/*.txt ${CMAKE_CURRENT_SOURCE_DIR}/txt/*.sol)
list(SORT stage_files)
pr_copy_into_asset_root(asset_stages txt ${stage_files})
