# Sprite sheets anim/<sheet>.png + .plist from assets/art/<sheet>/*.svg, and the separate images
# images/**.png from assets/art/images/**.svg, all made by the sheet packer.
# A sheet packs whatever pictures exist; frames still to be drawn are reported by the manifest test.
set(PR_SHEETS pc back chap opt end)
set(PR_ART_DIR ${CMAKE_CURRENT_SOURCE_DIR}/art)

set(sheet_outputs "")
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
  list(APPEND sheet_outputs ${png} ${plist})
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

add_custom_target(asset_sheets DEPENDS ${sheet_outputs} ${image_outputs})
add_dependencies(assets asset_sheets)

# Review pictures of every sheet (not part of the normal build):
#   cmake --build <build> --target contact-sheets   ->  <build>/contact-sheets/<sheet>.png
set(contact_outputs "")
foreach(sheet ${PR_SHEETS})
  set(contact ${CMAKE_BINARY_DIR}/contact-sheets/${sheet}.png)
  add_custom_command(
    OUTPUT ${contact}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/contact-sheets
    COMMAND contact-sheet ${PR_ASSET_ROOT}/anim/${sheet}.plist ${contact}
    DEPENDS contact-sheet ${PR_ASSET_ROOT}/anim/${sheet}.png ${PR_ASSET_ROOT}/anim/${sheet}.plist
    COMMENT "Contact sheet of ${sheet}"
    VERBATIM)
  list(APPEND contact_outputs ${contact})
endforeach()
add_custom_target(contact-sheets DEPENDS ${contact_outputs})
