# Stage files assets/txt/*.txt (and their *.sol companions) copied as they are to txt/.
file(GLOB stage_files LIST_DIRECTORIES false CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/txt/*.txt ${CMAKE_CURRENT_SOURCE_DIR}/txt/*.sol)
list(SORT stage_files)

set(stage_outputs "")
foreach(stage ${stage_files})
  get_filename_component(name ${stage} NAME)
  set(copy ${PR_ASSET_ROOT}/txt/${name})
  add_custom_command(
    OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E copy ${stage} ${copy}
    DEPENDS ${stage}
    COMMENT "Copying txt/${name}"
    VERBATIM)
  list(APPEND stage_outputs ${copy})
endforeach()

add_custom_target(asset_stages DEPENDS ${stage_outputs})
add_dependencies(assets asset_stages)
