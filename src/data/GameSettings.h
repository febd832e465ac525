#pragma once

#include <filesystem>
#include <optional>

#include "data/Settings.h"

// The settings while the game runs, which the settings screen shows and changes. A change takes
// effect at once (the volumes, the window, the keys, the language) and is saved at once when the
// settings have a file; headless runs keep theirs in memory only.
namespace gameSettings {

// From now on `settings`, kept in `file` (none: saved nowhere). Sets the volumes; the window and the
// language were opened and chosen with them already.
void keep(const std::optional<std::filesystem::path>& file, const Settings& settings);
const Settings& current();
// Takes `settings` as they are now: what differs from the current ones takes effect, and the whole
// is saved. False (the change holds all the same) when the file could not be written.
bool change(const Settings& settings);
// Called after each save that reached the file (the browser then copies its folder to its store).
void setSaveListener(void (*listener)());
// Whether the view lets the game switch full screen and the scaling (a desktop window).
bool canChangeWindow();
// The window's full screen as it is now (the player may have switched it with F11), else the setting.
bool isFullscreen();
// The defaults, no file, no listener: as a fresh process starts.
void forget();

}  // namespace gameSettings
