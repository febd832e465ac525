#pragma once

#include <deque>

// The player's input: the frames of this attempt's jumps, kicks, slides and stand-ups, the touches
// that hold the jump and the action, and the jump wish between a touch and the frame loop.
struct InputQueues {
    std::deque<int> jumpFrames;
    std::deque<int> kickFrames;
    std::deque<int> slideFrames;
    std::deque<int> slideUpFrames;
    int jumpTouchId = -1;
    int actionTouchId = -1;
    bool isJumpTouch = false;
    bool isJumpWishUnseen = false;  // a jump touch began since the frame loop last looked at the wish
    bool isJumpTapEnded = false;    // ... and already ended: the wish lasts until the loop has seen it
};
