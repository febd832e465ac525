/*
 * Points the shared log sink at this object and clears it at the end, so two captures must not
 * overlap.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

// Collects the engine's log lines while it lives.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    // The sink holds this object's address, and a copy would not be registered.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};
