#pragma once

#include <string>
#include <vector>

#include "app/InputScript.h"

// The touches of a solution. A touch is one finger: its "began" line and every later line of the same
// touch id up to and including its "ended". Frames are counted from the start touch (frame 0).
struct TouchSpan {
    std::vector<ScriptEvent> events;  // began first

    int begin() const { return static_cast<int>(events.front().frame); }
    // The frame of the last event (the end, when the touch has one).
    int end() const { return static_cast<int>(events.back().frame); }
    int id() const { return events.front().touchId; }
    // What the run does with it: "jump", "kick", "slide" or "pause", by where it begins.
    std::string action() const;
    // The same touch `delta` frames later (earlier when negative).
    TouchSpan shifted(int delta) const;
};

// Groups a solution's events into touches, in the order they begin; the reason when a line does not
// belong to a touch (an "ended" with no "began", a touch id begun twice, a key).
struct TouchSplit {
    std::vector<TouchSpan> touches;
    std::string error;
};
TouchSplit splitTouches(const std::vector<ScriptEvent>& events);
// The same, with the reason also when the touches cannot be replayed as a solution: the first one
// (the touch that starts the run) must begin on frame 0.
TouchSplit replayableTouches(const std::vector<ScriptEvent>& events);
// All events of the touches, in frame order.
std::vector<ScriptEvent> joinTouches(const std::vector<TouchSpan>& touches);

// The touches the checker itself makes: where each action is pressed, with which id.
enum class Action { Jump, Kick, Slide };
const char* actionName(Action action);
// A touch of `action` that begins on `begin` and is held for `length` frames.
TouchSpan makeTouch(Action action, int begin, int length);
// The touch that starts the run: a tap on the jump half at frame 0.
TouchSpan startTouch();
