#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>

// What --report-frames prints for a benchmark: when the first picture was presented, on the
// monotonic clock that a parent process reads too (CLOCK_MONOTONIC, ms), and how many of the game
// frames run were drawn and presented (a busy machine drops some in a window).
class FrameReport {
public:
    // After each game frame: its number and the pictures presented so far.
    void afterFrame(std::int64_t frame, std::int64_t presented);
    void print(std::FILE* out) const;

private:
    std::optional<double> firstPresentMs_;
    std::int64_t framesRun_ = 0;
    std::int64_t framesPresented_ = 0;
};
