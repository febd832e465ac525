/*
 * Reads the process's memory figures from Linux's /proc and resets the kernel's peak.
 */
#include "ProcessFigures.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// Skips the name and its colon; stod() passes over the blanks and stops at the unit, so "VmRSS:
// 20480 kB" gives 20. A missing field gives 0.
double statusFieldMb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0) return std::stod(line.substr(length + 1)) / 1024.0;  // kB
    }
    return 0;
}

}  // namespace

namespace processFigures {

double residentMb() {
    return statusFieldMb("VmRSS");
}

double peakMb() {
    return statusFieldMb("VmHWM");
}

bool resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // Flushed here so that a refused write shows in the result.
    return static_cast<bool>(clear.flush());
}

}  // namespace processFigures
