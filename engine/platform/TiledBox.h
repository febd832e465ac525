#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// Whether two triangles (their six corners, three each) tile one axis-aligned box of some area: each
// takes three of its corners and together they leave out opposite ones (a sprite's quad, a colour
// layer). `box` is then the box.
bool trianglesTileBox(const Vec2 corners[6], Rect& box);

}  // namespace engine
