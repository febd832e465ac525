/*
 * Holds the checks that the fuzz targets for scripts and solutions share: one aborts through
 * require when a reader's events break their order or bounds, the other compares two event lists
 * and leaves the verdict to its caller.
 */
#pragma once

#include <cmath>
#include <vector>

#include "app/InputScript.h"
#include "fuzz/FuzzRequire.h"

// What every reader of --script lines promises about the events it gives.
inline void checkEvents(const std::vector<ScriptEvent>& events) {
    // Several events may share a frame: 5, 5, 7 passes, while 5, 4 aborts.
    long lastFrame = 0;
    for (const ScriptEvent& event : events) {
        require(event.frame >= 0 && event.frame >= lastFrame, "events are in frame order, from frame 0");
        require(event.frame <= kLastFrame, "no frame is beyond the last a run may name");
        require(std::isfinite(event.x) && std::isfinite(event.y), "touch places are finite");
        lastFrame = event.frame;
    }
}

inline bool sameEvents(const std::vector<ScriptEvent>& a, const std::vector<ScriptEvent>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].frame != b[i].frame || a[i].kind != b[i].kind) return false;
        // Only the fields that a kind uses count, so two BackKey events with different places are
        // still the same.
        switch (a[i].kind) {
            case ScriptEvent::Kind::BackKey:
                break;
            case ScriptEvent::Kind::KeyDown:
            case ScriptEvent::Kind::KeyUp:
                if (a[i].keyCode != b[i].keyCode) return false;
                break;
            default:
                if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].touchId != b[i].touchId) return false;
        }
    }
    return true;
}
