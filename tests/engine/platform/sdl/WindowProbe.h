#pragma once

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

#include "engine/platform/PlatformEvent.h"

// What the window tests read of the one window open.
namespace windowProbe {

// The one window open: window ids count up through the process.
inline SDL_Window* theWindow() {
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; !window && id < 64; ++id) window = SDL_GetWindowFromID(id);
    return window;
}

// Whether the window told that the player left it (which pauses a run).
inline bool reportsThePlayerLeaving(const std::vector<engine::PlatformEvent>& events) {
    return std::any_of(events.begin(), events.end(), [](const engine::PlatformEvent& event) {
        return event.kind == engine::PlatformEvent::Kind::FocusLost ||
               event.kind == engine::PlatformEvent::Kind::Background;
    });
}

}  // namespace windowProbe
