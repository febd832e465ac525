#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// One finger (mouse button, held key, gamepad button) in design coordinates.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

}  // namespace engine
