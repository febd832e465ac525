#pragma once

// The run's counters of time: the attempt's frame, the time into a jump, and the stage music's start.
struct RunClocks {
    int playFrame = 0;
    float jumpTime = 0.0f;  // seconds
    bool isBgmStarted = false;
    int bgmCheckFrames = 0;
};
