#pragma once

#include <span>

#include "mechanics/RunConstants.h"

// The arc of a jump along one of the run's tables, for the run and the title demo: the table's
// heights above the take-off, then a straight fall of 25 px a frame once the table has run out.
// Heights are pixels of sprite y (up); angles are degrees in the table, radians in the result.
class JumpArc {
public:
    JumpArc() = delete;

    struct Table {
        std::span<const float> heights;
        std::span<const float> angles;  // empty: the body does not turn
    };
    // The on-time jump, the one the title demo always makes.
    static constexpr Table kOnTime{run::jumpPY, run::jumpANGLE};

    // The sprite y in frame `frame` of a jump from the sprite y `startY`, before the lift that the run
    // and the demo each add; `radians` gets the body's angle (0 in the fall).
    static float spriteY(const Table& table, int frame, float startY, float& radians);
};
