#pragma once

#include <filesystem>
#include <optional>

#include "data/Language.h"
#include "engine/input/KeyBindings.h"
#include "engine/platform/ViewFit.h"

// The player's settings, kept in settings.json next to the save store (the data folder; in the
// browser its stored folder). They are read at start, written atomically as the store is at each
// change on the settings screen (GameSettings) and when the game ends (the window's place). The
// music and sound switches stay in the store; the volumes here scale what those switches let play.
struct Settings {
    static constexpr const char* kFileName = "settings.json";
    static constexpr int kMinimumWindowWidth = 480;  // window coordinates
    static constexpr int kMinimumWindowHeight = 320;
    static constexpr int kMaximumWindowSide = 16384;
    static constexpr int kFullVolume = 100;

    bool fullscreen = false;
    // The window's inside (window coordinates), both or none: none opens the first window at the
    // largest whole-number scale of 960 × 640 that suits the display.
    std::optional<int> windowWidth;
    std::optional<int> windowHeight;
    // The top left of the window's frame (title bar included), both or none: none centres it.
    std::optional<int> windowX;
    std::optional<int> windowY;
    engine::ScaleMode scaling = engine::ScaleMode::Letterbox;
    int musicVolume = kFullVolume;  // 0 … 100
    int effectsVolume = kFullVolume;
    engine::KeyBindings keys = engine::KeyBindings::defaults();
    std::optional<Language> language;  // none: the locale chooses at each start
    bool isGhostShown = false;         // the best attempt's ghost runs beside the courier

    bool operator==(const Settings& other) const;
};

// The settings of `file`. A missing file gives the defaults; a file that is not a JSON object is kept
// beside it as settings.json.broken and gives the defaults; each unknown or bad value keeps its
// default. Every one of these says so in one log line naming the file. Nothing else is touched.
Settings loadSettings(const std::filesystem::path& file);
// Writes `settings` to `file` atomically; false (with a log line naming the file) on failure.
bool saveSettings(const std::filesystem::path& file, const Settings& settings);
