#pragma once

#include <optional>

#include "engine/base/Geometry.h"

namespace engine {

// How the design area is fitted to a surface of another shape.
enum class ScaleMode {
    Letterbox,  // the largest picture of the design's shape, centred; bars fill the rest
    Stretch,    // the whole surface, each axis scaled on its own (the picture may be distorted)
    Integer,    // the largest whole-number scale that fits, centred; letterbox where none fits
};

// Where the design area lands on a surface: a rectangle in surface pixels (origin top left, y down)
// and the scale of each axis. Every front end uses this one fit for drawing and for input alike.
struct ViewFit {
    Rect viewport;
    float scaleX = 1.0f;  // surface pixels per design unit
    float scaleY = 1.0f;

    // A surface point (origin top left) in design coordinates (origin bottom left); nothing when it
    // falls in a bar.
    std::optional<Vec2> surfaceToDesign(Vec2 surfacePoint) const;
    // The design point nearest to a surface point: where a touch that began on the picture and
    // moved into a bar still is.
    Vec2 surfaceToDesignClamped(Vec2 surfacePoint) const;
    // A surface point in a bar beside the picture (left or right of it, within its height): the
    // nearest point of the picture's edge, in design coordinates; nothing elsewhere. Where the whole
    // screen is the controls (a run), such a touch counts as its side's half of the picture.
    std::optional<Vec2> sideBarToDesign(Vec2 surfacePoint) const;
    // A design point (origin bottom left) in surface pixels (origin top left).
    Vec2 designToSurface(Vec2 designPoint) const;
};

ViewFit fitDesignToSurface(Size design, Size surface, ScaleMode mode);

}  // namespace engine
