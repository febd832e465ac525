#pragma once

#include <filesystem>

namespace engine {

// Starting and stopping SDL's subsystems the way every backend needs them.
class SdlSystem {
public:
    // Video and events (and game controllers); false with a log line when SDL refuses. Once up,
    // video stays up for the rest of the process, so views can close and open again cheaply.
    static bool startVideo(bool withControllers);
    // Whether windows show on a display: false when SDL finds none and falls back on its own to its
    // offscreen or dummy video driver (a driver named in SDL_VIDEODRIVER is taken as asked for).
    static bool hasDisplay();
    // The audio subsystem, falling back to SDL's "dummy" driver where no sound device exists, so
    // that the game goes on silently. Started once per process. `silent` (headless) asks for the
    // dummy driver from the start, unless SDL_AUDIODRIVER names another.
    static void startAudio(bool silent);
    // Keeps the GL driver loaded once video is up, for the rest of the process: closing and opening
    // a view then costs no driver reload (Mesa also drops memory each time it is unloaded).
    static void keepGlDriverLoaded();
    // Adds the gamepad mappings of a gamecontrollerdb.txt when the file is there, read as every
    // data-folder file is (see RegularFile.h); SDL itself reads the file named by
    // SDL_GAMECONTROLLERCONFIG_FILE. A line says how many, or why none.
    static void addControllerMappings(const std::filesystem::path& file);
};

}  // namespace engine
