#pragma once

#include <vector>

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

// A touch of the attempt as the run received it, on the run frame it came before.
struct PracticeTouch {
    int frame = 0;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    int id = 0;
    engine::Vec2 location;
};

// A place where the courier stood on a floor, on the run frame he stood there, at x (world units).
struct Checkpoint {
    int frame = 0;
    float x = 0.0f;
};

// How the next run of a stage starts: in practice or not, and for a practice run going back to a
// checkpoint, the attempt's touches that lead there. A run is exactly reproducible, so playing these
// touches again from the stage's start reaches the state the attempt had at the checkpoint.
struct PracticeStart {
    bool isPractice = false;
    Checkpoint checkpoint;  // frame 0: the stage's start
    std::vector<PracticeTouch> touches;
};

// The start the next run takes (and clears back to a plain start once taken).
PracticeStart& nextPracticeStart();

// The practice side of one run: the attempt's touches and checkpoints, and the catch-up to the
// checkpoint it went back to, then the countdown before the player takes over.
struct PracticeState {
    // The run frames between two checkpoints at least (3 s).
    static constexpr int kCheckpointSpacingFrames = 180;
    static constexpr int kCountdownFrames = 90;  // 1.5 s
    // The undrawn frames of a catch-up in one turn of the loop (10 s of the stage). One costs 8 to
    // 20 µs on a desktop (the most near a stage's start, where most of it still stands), and two to
    // three times that in a browser: a desktop turn stays well inside a 60 Hz frame, and going back
    // from the end of the longest stage takes ten turns. A fixed share keeps the turns the same on
    // every machine.
    static constexpr int kCatchUpFramesPerTurn = 600;

    bool isPractice = false;
    int runFrame = 0;  // run frames played since the run was built (not counting pauses or countdowns)
    std::vector<PracticeTouch> touches;
    std::vector<Checkpoint> checkpoints;
    Checkpoint checkpoint;      // the one this run went back to
    bool isCatchingUp = false;  // undrawn frames toward the checkpoint are running
    int countdownFrames = 0;    // > 0: the player takes over when it reaches 0
    int musicStartFrame = -1;   // the run frame the stage music started on; −1: not yet

    // A new checkpoint is due at this frame and place of a standing courier.
    bool isCheckpointDue(int frame) const;
    // The touches of the attempt up to (not including) `frame`.
    std::vector<PracticeTouch> touchesBefore(int frame) const;
};
