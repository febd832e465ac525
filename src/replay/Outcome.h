#pragma once

#include <string>

// How an attempt ended, frames counted from the touch that starts the run (frame 0).
struct Outcome {
    enum class Kind {
        Running,      // nothing yet
        Cleared,      // the courier crossed the finish line (and, with the stage end there, kicked)
        Died,         // a fatal contact on `frame` at `x`
        OutOfFrames,  // neither within the frames allowed
    };
    Kind kind = Kind::Running;
    int frame = 0;   // the frame of the finish line or of the fatal contact
    float x = 0.0f;  // courier x (world units) on that frame

    bool cleared() const { return kind == Kind::Cleared; }
    bool died() const { return kind == Kind::Died; }
    // "cleared at frame 1794 (x 1608.4)", "died at frame 402, x 356.6", ...
    std::string describe() const;
};
