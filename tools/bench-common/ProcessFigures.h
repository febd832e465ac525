#pragma once

// This process's memory as the kernel counts it (/proc/self/status), in MB.
namespace processFigures {

double residentMb();  // VmRSS now
double peakMb();      // VmHWM: the most resident since the start or the last resetPeak()
// Starts a new peak from what is resident now (writes "5" to /proc/self/clear_refs); false when
// the kernel refuses.
bool resetPeak();

}  // namespace processFigures
