# Sprite sheets anim/<sheet>.png + .plist from assets/art/<sheet>/*.svg, and the separate images
# images/**.png from assets/art/images/**.svg, all made by the sheet packer.
# A sheet packs whatever pictures exist; frames still to be drawn are reported by the manifest test.
set(PR_SHEETS pc back chap opt end)
set(PR_ART_DIR ${CMAKE_CURRENT_SOURCE_DIR}/art)

# One target per sheet (sheet-pc, sheet-back, ...) so that one sheet can be rebuilt alone.
foreach(sheet ${PR_SHEETS})
  file(GLOB sheet_svgs LIST_DIRECTORIES false CONFIGURE_DEPENDS ${PR_ART_DIR}/${sheet}/*.svg)
  list(SORT sheet_svgs)
  # Adding or removing a picture changes the command line, which makes the generators repack.
  set(png ${PR_ASSET_ROOT}/anim/${sheet}.png)
  set(plist ${PR_ASSET_ROOT}/anim/${sheet}.plist)
  add_custom_command(
    OUTPUT ${png} ${plist}
    COMMAND sheet-packer sheet --png ${png} --plist ${plist} ${sheet_svgs}
    DEPENDS sheet-packer ${sheet_svgs}
    COMMENT "Packing sheet ${sheet}"
    VERBATIM)
  add_custom_target(sheet-${sheet} DEPENDS ${png} ${plist})
endforeach()

file(GLOB_RECURSE image_svgs LIST_DIRECTORIES false CONFIGURE_DEPENDS ${PR_ART_DIR}/images/*.svg)
list(SORT image_svgs)
set(image_outputs "")
foreach(svg ${image_svgs})
  file(RELATIVE_PATH relative ${PR_ART_DIR}/images ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" relative_png "${relative}")
  set(png ${PR_ASSET_ROOT}/images/${relative_png})
  add_custom_command(
    OUTPUT ${png}
    COMMAND sheet-packer image ${svg} ${png}
    DEPENDS sheet-packer ${svg}
    COMMENT "Rendering images/${relative_png}"
    VERBATIM)
  list(APPEND image_outputs ${png})
endforeach()

add_custom_target(asset_images DEPENDS ${image_outputs})
add_dependencies(assets asset_images)
foreach(sheet ${PR_SHEETS})
  add_dependencies(assets sheet-${sheet})
endforeach()

# Review pictures of every sheet (not part of the normal build, nor of a play-only one; made afresh each time):
#   cmake --build <build> --target contact-sheets   ->  <build>/contact-sheets/<sheet>.png
# The commands name the sheets without depending on their files: the sheet targets make them, once.
if(TARGET contact-sheet)
  set(contact_dir ${CMAKE_BINARY_DIR}/contact-sheets)
  set(contact_commands COMMAND ${CMAKE_COMMAND} -E make_directory ${contact_dir})
  foreach(sheet ${PR_SHEETS})
    list(APPEND contact_commands COMMAND contact-sheet ${PR_ASSET_ROOT}/anim/${sheet}.plist ${contact_dir}/${sheet}.png)
  endforeach()
  add_custom_target(contact-sheets ${contact_commands} COMMENT "Contact sheets in ${contact_dir}" VERBATIM)
  add_dependencies(contact-sheets contact-sheet)
  foreach(sheet ${PR_SHEETS})
    add_dependencies(contact-sheets sheet-${sheet})
  endforeach()
endif()
