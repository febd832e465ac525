#include "engine/platform/sdl/SdlSystem.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/service/RegularFile.h"

namespace engine {

namespace {
Uint32 videoFlags(bool withControllers) {
    return SDL_INIT_VIDEO | SDL_INIT_EVENTS | (withControllers ? SDL_INIT_GAMECONTROLLER : 0u);
}

bool isAbsolutePath(const char* path) {
    return path && path[0] == '/';
}

// Wayland's client library finds the compositor's socket in XDG_RUNTIME_DIR unless it is handed one
// or named by an absolute path; without either it cannot connect, and says so on standard error.
bool waylandIsUnreachable() {
    return !SDL_getenv("WAYLAND_SOCKET") && !isAbsolutePath(SDL_getenv("WAYLAND_DISPLAY")) &&
           !isAbsolutePath(SDL_getenv("XDG_RUNTIME_DIR"));
}

// SDL tries its video drivers in order; where Wayland cannot be reached, it tries the others only, so
// that the probe prints nothing of its own (the game says in one line what it could not open).
void skipUnreachableWayland() {
    if (SDL_getenv("SDL_VIDEODRIVER") || SDL_GetHint(SDL_HINT_VIDEODRIVER) || !waylandIsUnreachable()) return;
    std::string others;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (SDL_strcmp(driver, "wayland") == 0) continue;
        if (!others.empty()) others += ',';
        others += driver;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, others.c_str());
}
}  // namespace

bool SdlSystem::startVideo(bool withControllers) {
    if (SDL_WasInit(videoFlags(withControllers)) == videoFlags(withControllers)) return true;
    skipUnreachableWayland();
    if (SDL_InitSubSystem(videoFlags(withControllers)) != 0) {
        log("SDL: cannot start video: %s", SDL_GetError());
        return false;
    }
    return true;
}

bool SdlSystem::hasDisplay() {
    if (!startVideo(true)) return false;
    if (SDL_getenv("SDL_VIDEODRIVER")) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0;
}

void SdlSystem::keepGlDriverLoaded() {
    static bool loaded = false;
    if (loaded) return;
    // A failed load leaves the flag false, so the next call tries again.
    loaded = SDL_GL_LoadLibrary(nullptr) == 0;
}

void SdlSystem::addControllerMappings(const std::filesystem::path& file) {
    if (file.empty()) return;
    // By the data folder's rules: a FIFO would hang the start, a huge file would be read whole.
    const RegularFileRead read = readRegularFile(file, kControllerMappingsFileLimit);
    if (read.outcome == RegularFileRead::Outcome::Missing) return;
    const int added = read.ok()
                          ? SDL_GameControllerAddMappingsFromRW(
                                SDL_RWFromConstMem(read.bytes.data(), static_cast<int>(read.bytes.size())), 1)
                          : -1;
    if (added < 0) {
        log("Gamepads: cannot read %s: %s", file.c_str(), read.ok() ? SDL_GetError() : read.reason.c_str());
    } else {
        log("Gamepads: %d mappings from %s", added, file.c_str());
    }
}

void SdlSystem::startAudio(bool silent) {
    if (SDL_WasInit(SDL_INIT_AUDIO)) return;
    if (silent) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return;
    log("SDL: no sound device (%s); sound is off", SDL_GetError());
    // SDL picks its driver during init, so the hint must precede the retry.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        log("SDL: even the dummy sound driver failed: %s", SDL_GetError());
}

}  // namespace engine
