#pragma once

// The attempt under way, for the stage's stats: open from the touch that starts it until it ends (a
// death, the finish line, or the player leaving it). Its frames are the run's practice.runFrame.
struct AttemptRecord {
    bool isOpen = false;
    int stageIndex = 0;
    bool isPractice = false;
    int startFrame = 0;
};
