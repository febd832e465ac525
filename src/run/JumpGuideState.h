#pragma once

#include <deque>

#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"

// The jump guide: the guides' records and x positions ahead, the grade of the last take-off, and the
// slide areas of the stage.
struct JumpGuideState {
    engine::RefPtr<engine::Array> guides;
    std::deque<float> jumpAreas;  // guide x, front first
    float nextJumpArea = 0.0f;    // 0: none
    int jumpTiming = 0;           // 0 on time, 1 early, 2 late
    bool isJumpOffGuide = false;
    std::deque<float> slideAreas;
};
