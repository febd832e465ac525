#pragma once

#include <string>
#include <vector>

// The wall and CPU clocks (the whole process's CPU, every thread) now, in ms.
struct Clocks {
    double wallMs = 0;
    double cpuMs = 0;
    static Clocks now();
};

// Frame times of one measured stretch: each frame's wall time (it ends when the device has drawn
// it) and the CPU time of the whole process (every thread, the GL driver's included) over it.
class FrameStats {
public:
    // Starts the clocks of one frame; end() stops them.
    void begin();
    void end();

    long frames() const { return static_cast<long>(wallMs_.size()); }
    // Each frame's wall time in ms, in order.
    const std::vector<double>& frameWallMs() const { return wallMs_; }
    double wallSeconds() const;
    double cpuSeconds() const;
    // The p-th percentile (0 … 100) of the frame wall times in ms, nearest rank.
    double percentileMs(double p) const;
    double worstMs() const;
    // The frame (counted from 0) that took worstMs(), and the CPU time it took: far less than its
    // wall time means the process waited (for the machine, or for a device), not worked.
    long worstFrame() const;
    double worstFrameCpuMs() const;
    // "median a / p95 b / p99 c / worst d ms (frame n, cpu m ms); cpu e ms/frame (f% of a core), wall g s".
    std::string summary() const;

private:
    std::vector<double> wallMs_;
    std::vector<double> frameCpuMs_;
    double cpuMs_ = 0;
    double frameWallStart_ = 0;
    double frameCpuStart_ = 0;
};
