# The window's icon images/icon.png, rendered from the desktop icon's picture by the sheet packer.
set(PR_WINDOW_ICON_SIZE 128)  # px; window managers scale it down for title bars and task lists
set(window_icon ${PR_ASSET_ROOT}/images/icon.png)
pr_render_icon(${window_icon} ${PR_WINDOW_ICON_SIZE})
add_custom_target(asset_icon DEPENDS ${window_icon})
add_dependencies(assets asset_icon)
