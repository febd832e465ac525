#pragma once

#include "engine/base/Geometry.h"

// Stage codes and numbers shared by the obstacle builders and the obstacle checks. World units are
// 10 design pixels, y downward.

namespace run {

// --- Record types (the stage code of the records that keep it as their type) -----------------------
constexpr int kTypeFinishLine = -2;
constexpr int kTypeIgnored = 19;
constexpr int kTypeKickBox = 30;
constexpr int kTypeJumpBox = 31;
constexpr int kTypeGiftBox = 40;
constexpr int kTypeUnkickable = 41;
constexpr int kTypeJumpUpSwitch = 42;
constexpr int kTypeKickDown = 43;
constexpr int kTypeLiftSwitch = 44;
constexpr int kTypeFloorSpikes = 97;
constexpr int kTypeKickBoxSecondLook = 300;
constexpr int kTypeSlideArea = 888;
constexpr int kTypeFinishBox = 987;
constexpr int kTypeGuidePoint = 999;

// --- Kinds of solid and hazard records ----------------------------------------------------------------
constexpr int kKindNone = -1;
constexpr int kKindMovingLeft = 14;   // travels over [x − width, x]
constexpr int kKindMovingRight = 15;  // travels over [x, x + width]
constexpr int kKindArrowTrap = 32;
constexpr int kKindFlyingArrow = 33;
constexpr int kKindOpenSwitch = 34;
constexpr int kKindCloseSwitch = 35;
constexpr int kKindDoor = 36;
constexpr int kKindLiftBox = 45;

// --- Obstacle numbers -------------------------------------------------------------------------------
constexpr float kTileRow = 4.8f;             // one 48-px row of box tiles
constexpr float kTiledMinHeight = 4.0f;      // solid boxes taller than this are tiled
constexpr float kMovingDensity = 20.0f;      // doors, moving platforms and arrows
constexpr float kDoorSpeed = 20.0f;          // world units per second, up or down
constexpr float kDoorTopY = -6.0f;           // an opened door stops here
constexpr float kPlatformSpeed = 10.0f;      // world units per second
constexpr float kPlatformStartLead = 76.0f;  // a platform starts once its x is this close ahead
constexpr int kJumpUpLowParam = 200;         // jump-up switches below this param have the small look
constexpr float kKickableSpriteLift = 1.5f;  // kick boxes' and unkickable boxes' pictures stand this
                                             // much above their records

// The design-pixel point of a world point inside the game layer.
inline engine::Vec2 screenPointOf(float x, float y) {
    return engine::Vec2(10.0f * x, 640.0f - 10.0f * y);
}

}  // namespace run
