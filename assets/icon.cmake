# The window's icon images/icon.png, rendered from the desktop icon's picture by the sheet packer.
set(PR_WINDOW_ICON_SIZE 128)  # px; window managers scale it down for title bars and task lists
set(window_icon ${PR_ASSET_ROOT}/images/icon.png)
add_custom_command(
  OUTPUT ${window_icon}
  COMMAND sheet-packer image ${PR_ICON_SVG} ${window_icon} --width ${PR_WINDOW_ICON_SIZE}
  DEPENDS sheet-packer ${PR_ICON_SVG}
  COMMENT "Rendering images/icon.png"
  VERBATIM)
add_custom_target(asset_icon DEPENDS ${window_icon})
add_dependencies(assets asset_icon)
