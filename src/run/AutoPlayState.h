#pragma once

#include <deque>

// Auto-play: on or off, the frames it replays from the attempt that ended, and the notice near the
// place of failure.
struct AutoPlayState {
    bool isAuto = false;
    bool isAutoNearEnd = false;
    std::deque<int> autoJumpFrames;
    std::deque<int> autoKickFrames;
    std::deque<int> autoSlideFrames;
    std::deque<int> autoSlideUpFrames;
};
