#pragma once

#include <box2d/box2d.h>

#include <limits>

#include "engine/base/Geometry.h"

class objBox;
namespace engine {
class Array;
class Sprite;
class SpriteBatchNode;
}  // namespace engine

// What a kick does, for the run and the title demo alike: the reach around a kickable object, the
// flash that plays the kick effect frames once, a kickable box bursting into pieces (more of them the
// closer the kick began), and a jump-up switch raising the box it is linked to. Effects go into the
// courier batch and remove themselves when they end. Positions are pixels unless said otherwise.
class KickReactions {
public:
    KickReactions() = delete;

    // A burst piece: a hop (or, with no height, a straight move) while it spins once.
    struct Piece {
        bool hops;
        engine::Vec2 delta;
        float height;
        float seconds;
        float spinSeconds;
        float spinDegrees;
        float maxKickDistance;  // the piece flies only for kicks this close (world units)
    };
    static constexpr float kAnyKick = std::numeric_limits<float>::infinity();
    // World units between the kick's start and the box.
    static constexpr float kCloseKick = 1.0f;
    static constexpr float kNearKick = 2.0f;
    static constexpr float kCloseKickFlashScale = 1.4f;
    static constexpr float kNearKickFlashScale = 1.2f;
    // Where a flash goes from the kicked object's sprite.
    static constexpr engine::Vec2 kFlashBesideBox{60, 10};
    static constexpr engine::Vec2 kFlashOnSwitch{0, 10};
    static constexpr float kSwitchFrameSeconds = 0.07f;
    static constexpr float kRaiseSeconds = 0.06f;  // a linked box's move up or down

    // The courier at `courier` (world units) is within kick reach of `kickable`: 8 behind to 4 ahead
    // of its centre, 10 above or below, edges included.
    static bool isInReach(const objBox& kickable, b2Vec2 courier);
    // A flash at `at` playing `flashFrames` once.
    static engine::Sprite* addFlash(engine::SpriteBatchNode* batch, engine::Array* flashFrames,
                                    engine::Vec2 at);
    // The box's sprite goes; where it stood, the flash (the bigger the closer the kick) and the pieces
    // for a kick begun `kickDistance` world units away.
    static void burstBox(engine::SpriteBatchNode* batch, engine::Array* flashFrames, engine::Sprite* box,
                         float kickDistance);
    static void launchPiece(engine::SpriteBatchNode* batch, const Piece& piece, engine::Vec2 at);
    // The first unkickable record of `kickObjs` with the link number `param`, or nullptr.
    static objBox* firstUnkickableLinkedTo(engine::Array* kickObjs, int param);
    // A kicked jump-up switch raises the first unkickable box of its link number: 50 px for link
    // numbers 100 … 299, else 150 px. The box's y follows at once.
    static void raiseLinkedBox(engine::Array* kickObjs, const objBox& jumpUpSwitch);
};
