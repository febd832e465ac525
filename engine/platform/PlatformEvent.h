#pragma once

#include "engine/base/Geometry.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

// What a platform backend reports to the Director. Touches and the back key are delivered at the
// start of the next game frame; the others take effect at once.
struct PlatformEvent {
    enum class Kind {
        Touch,  // phase, touchId, location (design coordinates)
        BackKey,
        Background,   // the window was lost (focus lost, minimised)
        Foreground,   // the window came back
        DeviceReset,  // the render device lost its textures
        Quit,
    };
    Kind kind = Kind::Touch;
    TouchPhase phase = TouchPhase::Began;
    int touchId = 0;
    Vec2 location;
};

}  // namespace engine
