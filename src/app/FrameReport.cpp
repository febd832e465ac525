/*
 * Keeps the latest frame counts and the time of the first present, and prints them on request.
 */
#include "app/FrameReport.h"

#include <ctime>

namespace {

double monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

void FrameReport::afterFrame(std::int64_t frame, std::int64_t presented) {
    // The empty optional marks that nothing was presented yet, so later frames never overwrite the
    // first time.
    if (!firstPresentMs_ && presented > 0) firstPresentMs_ = monotonicMs();
    framesRun_ = frame;
    framesPresented_ = presented;
}

void FrameReport::print(std::FILE* out) const {
    if (firstPresentMs_)
        std::fprintf(out, "first frame presented at %.3f ms (CLOCK_MONOTONIC)\n", *firstPresentMs_);
    std::fprintf(out, "frames run %lld, presented %lld\n", static_cast<long long>(framesRun_),
                 static_cast<long long>(framesPresented_));
}
