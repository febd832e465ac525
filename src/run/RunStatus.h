#pragma once

// Where the run stands as a whole: begun, paused, an advert due at the first touch, or frozen on an
// unreadable stage file.
struct RunStatus {
    bool isStart = false;
    bool isPaused = false;
    bool isAdTurn = false;
    bool isStageUnreadable = false;  // set by showStageFileError; only the title screen follows
};
