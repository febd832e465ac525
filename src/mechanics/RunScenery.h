#pragma once

#include <array>

#include "mechanics/RunConstants.h"

namespace engine {
class Node;
class Sprite;
class SpriteBatchNode;
}  // namespace engine

// The scenery that gives a run its speed: a sky, a horizon and two rings of four background pictures
// that drift left at one and three pixels per frame, and a ring of five ground strips that walks along
// under the camera. The run and the title demo both draw and scroll it through these helpers; each
// keeps the sprites in its own members. Positions are pixels.
class RunScenery {
public:
    RunScenery() = delete;

    using PictureRing = std::array<engine::Sprite*, 4>;
    using GroundRing = std::array<engine::Sprite*, 5>;

    // From this courier x (world units) on, the camera follows and the scenery scrolls.
    static constexpr float kScrollStartX = run::kCameraFollowX;
    // The pictures' widths as the wrap rule counts them; the built "back" sheet has exactly these.
    static constexpr std::array<float, 4> kFarWidths = {848.0f, 887.0f, 853.0f, 415.0f};
    static constexpr std::array<float, 4> kNearWidths = {551.0f, 572.0f, 450.0f, 482.0f};
    static constexpr float kGroundPitch = run::kGroundPitch;  // width of one ground strip

    // Adds the sky strip, the horizon and both rings to `parent` at z 0, in draw order, and fills `far`
    // and `near`. `lift` raises everything but the far ring (the demo sits 9 px higher than the run).
    static void drawBack(engine::Node* parent, float lift, PictureRing& far, PictureRing& near);
    // One frame of drift: the far ring 1 px left, the near ring 3 px; a picture whose right edge has
    // passed x 0 goes behind its predecessor.
    static void scrollBack(PictureRing& far, PictureRing& near);
    // Adds the five ground strips to the courier batch (z 49, just under the courier's dust), side by
    // side from x 0, and fills `grounds`.
    static void addGroundStrips(engine::SpriteBatchNode* batch, GroundRing& grounds);
    // A strip whose right end is at or left of 10 px before the screen's left edge moves behind its
    // predecessor. `courierX` in world units; the strips are in the scrolling game layer.
    static void recycleGrounds(GroundRing& grounds, float courierX);
};
