#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// Keeps the page's canvas the largest picture of the design's shape that the browser window holds,
// centred, the page's black showing as bars (never a stretched or cut-off game), through resizes and
// rotations. SDL sizes its drawing surface from the canvas's size on the page, so the game's picture
// and touches follow the canvas.
class CanvasFit {
public:
    // Fits the canvas now and after every resize of the browser window (a rotation, full screen).
    // Called before the view opens, so that SDL's own resize handling, which reads the fitted
    // size, runs after this one.
    static void start(Size design);
};

}  // namespace engine
