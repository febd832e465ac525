#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// One finger (mouse button, held key, gamepad button) in design coordinates.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
    // Began in a bar beside the letterboxed picture, its location the picture's nearest edge point.
    // Only handlers that take such touches see it (TouchHandler::takesSideBarTouches).
    bool inSideBar = false;
};

}  // namespace engine
