/*
 * Times frames by a monotonic clock and the process CPU clock, and works out the figures on demand
 * from the stored times. Each end() adds one entry to both lists, so an index means the same frame
 * in either, and it subtracts what the latest begin() stored, so the two calls must alternate.
 */
#include "FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <numeric>

namespace {

double clockMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

}  // namespace

Clocks Clocks::now() {
    return {clockMs(CLOCK_MONOTONIC), clockMs(CLOCK_PROCESS_CPUTIME_ID)};
}

void FrameStats::begin() {
    frameWallStart_ = clockMs(CLOCK_MONOTONIC);
    frameCpuStart_ = clockMs(CLOCK_PROCESS_CPUTIME_ID);
}

void FrameStats::end() {
    wallMs_.push_back(clockMs(CLOCK_MONOTONIC) - frameWallStart_);
    frameCpuMs_.push_back(clockMs(CLOCK_PROCESS_CPUTIME_ID) - frameCpuStart_);
    cpuMs_ += frameCpuMs_.back();
}

double FrameStats::wallSeconds() const {
    // Sums the frames only; time between an end() and the next begin() is left out.
    return std::accumulate(wallMs_.begin(), wallMs_.end(), 0.0) / 1000.0;
}

double FrameStats::cpuSeconds() const {
    return cpuMs_ / 1000.0;
}

double FrameStats::percentileMs(double p) const {
    if (wallMs_.empty()) return 0;
    std::vector<double> sorted = wallMs_;
    std::sort(sorted.begin(), sorted.end());
    // With 10 frames, p = 95 gives ceil(9.5) = 10, hence index 9. Rank 0, from p = 0, takes the
    // smallest time, and the min keeps the index inside the list.
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::min(sorted.size() - 1, rank == 0 ? 0 : rank - 1)];
}

double FrameStats::worstMs() const {
    return wallMs_.empty() ? 0 : *std::max_element(wallMs_.begin(), wallMs_.end());
}

long FrameStats::worstFrame() const {
    // Among equal times the earliest frame wins; -1 means no frame was measured.
    return wallMs_.empty()
               ? -1
               : static_cast<long>(std::max_element(wallMs_.begin(), wallMs_.end()) - wallMs_.begin());
}

double FrameStats::worstFrameCpuMs() const {
    return wallMs_.empty() ? 0 : frameCpuMs_[static_cast<std::size_t>(worstFrame())];
}

std::string FrameStats::summary() const {
    char text[256];
    // The share of a core can pass 100%, since CPU time adds up all threads: 2 s of CPU over 1 s
    // of wall is 200%.
    const double wall = wallSeconds();
    std::snprintf(text, sizeof text,
                  "median %.2f / p95 %.2f / p99 %.2f / worst %.2f ms (frame %ld, cpu %.2f ms); cpu %.2f "
                  "ms/frame (%.0f%% of a "
                  "core), wall %.2f s",
                  percentileMs(50), percentileMs(95), percentileMs(99), worstMs(), worstFrame(),
                  worstFrameCpuMs(), frames() ? cpuMs_ / static_cast<double>(frames()) : 0.0,
                  wall > 0 ? 100.0 * cpuSeconds() / wall : 0.0, wall);
    return text;
}
