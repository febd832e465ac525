#include "engine/platform/FramePacer.h"

#include <chrono>
#include <cmath>

namespace engine {

namespace {
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

FramePacer::FramePacer() : clock_(steadySeconds) {}

void FramePacer::reset() {
    origin_ = clock_();
    framesRun_ = 0;
    started_ = true;
}

int FramePacer::framesDue() {
    if (!started_) reset();
    const double elapsed = clock_() - origin_;
    const std::int64_t target = std::llround(elapsed * kGameFramesPerSecond) + 1;
    std::int64_t due = target - framesRun_;
    if (due > kMaxCatchUpFrames) {
        // A stall: drop the time that would need more than a few frames to make up.
        origin_ += static_cast<double>(due - kMaxCatchUpFrames) / kGameFramesPerSecond;
        due = kMaxCatchUpFrames;
    }
    if (due < 0) due = 0;
    framesRun_ += due;
    return static_cast<int>(due);
}

double FramePacer::secondsToNextFrame() const {
    if (!started_) return 0.0;
    // The next frame becomes due when the rounded elapsed time reaches framesRun_.
    const double dueAt = origin_ + (static_cast<double>(framesRun_) - 0.5) / kGameFramesPerSecond;
    const double wait = dueAt - clock_();
    return wait > 0.0 ? wait : 0.0;
}

}  // namespace engine
