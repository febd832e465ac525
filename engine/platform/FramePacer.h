#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Decides how many fixed game frames run for each presented (drawn) frame, so that the game runs
// kGameFramesPerSecond frames per second of real time whatever the display's refresh rate: on a
// fast display some presents run none (the same game frame is shown again), on a slow one some run
// two. The count follows real time rounded to the nearest game frame, which keeps a 60 Hz display
// at exactly one game frame per present despite jitter. After a stall it runs at most
// kMaxCatchUpFrames and forgets the rest of the lost time instead of racing to make it up.
class FramePacer {
public:
    using Clock = std::function<double()>;  // seconds on a steady clock

    static constexpr double kGameFramesPerSecond = 60.0;
    static constexpr int kMaxCatchUpFrames = 4;

    // The default clock is std::chrono::steady_clock.
    FramePacer();
    explicit FramePacer(Clock clock) : clock_(std::move(clock)) {}

    // Starts counting anew from the clock's present time (start-up, back from the background).
    void reset();
    // The game frames to run now, 0 … kMaxCatchUpFrames; the first call after a reset gives 1.
    int framesDue();
    std::int64_t framesRun() const { return framesRun_; }
    // Seconds until the next game frame is due; a loop with nothing to run sleeps that long.
    double secondsToNextFrame() const;

private:
    Clock clock_;
    double origin_ = 0.0;
    std::int64_t framesRun_ = 0;
    bool started_ = false;
};

}  // namespace engine
