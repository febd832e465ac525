#pragma once

#include <vector>

#include "replay/Touches.h"

class GameSession;

// Timing windows: for each touch of a clearing solution, the consecutive frames on which that touch
// alone may begin (the others unchanged, the touch moved whole with its length) and the stage still
// clears. The window is measured outward from the frame the solution has, one frame at a time on each
// side, until a frame fails, the touch would run into the previous or next touch of the same finger,
// or the window has `goal` frames.
namespace windows {

struct TouchWindow {
    int earlier = 0;  // frames before the solution's frame that still clear
    int later = 0;    // frames after it
    bool reachedGoal = false;

    int size() const { return earlier + later + 1; }
};

struct Options {
    int goal = 0;       // stop widening a window at this many frames
    int lastFrame = 0;  // a trial that has not cleared by then fails
    int jobs = 1;
};

// Windows of touches 1 … n − 1 (touch 0 starts the run and has none). `session` stands at frame 0 of
// a fresh run; it is left there.
std::vector<TouchWindow> measure(GameSession& session, const std::vector<TouchSpan>& touches,
                                 const Options& options);

}  // namespace windows
