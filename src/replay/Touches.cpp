/*
 * Converts between a flat list of input events and touches, one span per finger press. Splitting
 * follows the open touch ids through the list and stops at the first event that fits no touch;
 * joining merges the spans back into frame order. It also builds touches for the jump, kick and
 * slide actions, pressed at fixed points that the region test maps back to the same action.
 */
#include "replay/Touches.h"

#include <algorithm>
#include <map>

namespace {

// Points no button covers, well inside each touch region of the run (design pixels, origin bottom left).
struct Press {
    float x;
    float y;
    int id;
};
// Separate ids let a jump, a kick and a slide overlap in time. Two overlapping touches of the same
// action would share an id, and splitTouches refuses that.
constexpr Press kJumpPress{240, 320, 1};
constexpr Press kKickPress{720, 320, 2};
constexpr Press kSlidePress{706, 50, 3};
constexpr int kTapFrames = 1;

// The run's touch regions (pause corner first).
const char* actionAt(float x, float y) {
    // Tested before the jump half, which contains this corner: (100, 550) is a pause, (100, 300) a
    // jump. In the same way the slide box is cut out of the kick side, so (706, 50) slides and
    // (500, 50) kicks.
    if (x <= 150 && y >= 500) return "pause";
    if (x <= 480) return "jump";
    if (x >= 596 && x <= 816 && y <= 100) return "slide";
    return "kick";
}

Press pressFor(Action action) {
    switch (action) {
        case Action::Jump:
            return kJumpPress;
        case Action::Kick:
            return kKickPress;
        case Action::Slide:
            return kSlidePress;
    }
    return kJumpPress;
}

ScriptEvent touchEvent(ScriptEvent::Kind kind, int frame, const Press& press) {
    ScriptEvent event;
    event.kind = kind;
    event.frame = frame;
    event.x = press.x;
    event.y = press.y;
    event.touchId = press.id;
    return event;
}

}  // namespace

std::string TouchSpan::action() const {
    // Only the first event counts, so a finger that moves into another region keeps its action.
    // The span must not be empty.
    return actionAt(events.front().x, events.front().y);
}

TouchSpan TouchSpan::shifted(int delta) const {
    TouchSpan moved = *this;
    for (ScriptEvent& event : moved.events) event.frame += delta;
    return moved;
}

TouchSplit splitTouches(const std::vector<ScriptEvent>& events) {
    TouchSplit split;
    // Indices rather than pointers, because adding a touch can move the vector's elements.
    std::map<int, std::size_t> open;  // touch id → index of its touch
    for (const ScriptEvent& event : events) {
        if (event.kind == ScriptEvent::Kind::BackKey) {
            // The touches gathered so far stay in the result, so callers must look at the error
            // first.
            split.error = "frame " + std::to_string(event.frame) + ": a key is not a touch";
            return split;
        }
        auto held = open.find(event.touchId);
        if (event.kind == ScriptEvent::Kind::Began) {
            if (held != open.end()) {
                split.error = "frame " + std::to_string(event.frame) + ": touch " +
                              std::to_string(event.touchId) + " begins again before it ended";
                return split;
            }
            open[event.touchId] = split.touches.size();
            split.touches.push_back(TouchSpan{{event}});
            continue;
        }
        if (held == open.end()) {
            split.error = "frame " + std::to_string(event.frame) + ": touch " +
                          std::to_string(event.touchId) + " moves or ends without having begun";
            return split;
        }
        split.touches[held->second].events.push_back(event);
        // Frees the id for a later touch. A touch still open when the list ends is accepted
        // without an error.
        if (event.kind == ScriptEvent::Kind::Ended) open.erase(held);
    }
    return split;
}

TouchSplit replayableTouches(const std::vector<ScriptEvent>& events) {
    TouchSplit split = splitTouches(events);
    // The empty test must come first, as front() needs an element.
    if (split.error.empty() && (split.touches.empty() || split.touches.front().begin() != 0))
        split.error = "the first touch (the one that starts the run) must begin on frame 0";
    return split;
}

std::vector<ScriptEvent> joinTouches(const std::vector<TouchSpan>& touches) {
    std::vector<ScriptEvent> events;
    for (const TouchSpan& touch : touches)
        events.insert(events.end(), touch.events.begin(), touch.events.end());
    // Stability matters where frames are equal: if one touch ends on frame 10 and the next begins
    // there with the same id, the end stays first, and splitTouches can read the result again.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return events;
}

const char* actionName(Action action) {
    switch (action) {
        case Action::Jump:
            return "jump";
        case Action::Kick:
            return "kick";
        case Action::Slide:
            return "slide";
    }
    return "?";
}

TouchSpan makeTouch(Action action, int begin, int length) {
    const Press press = pressFor(action);
    // A length below one is raised to one frame, so the end falls after the beginning: a kick at
    // 30 with length 0 ends on 31, with length 5 on 35.
    return TouchSpan{{touchEvent(ScriptEvent::Kind::Began, begin, press),
                      touchEvent(ScriptEvent::Kind::Ended, begin + std::max(length, kTapFrames), press)}};
}

TouchSpan startTouch() {
    return makeTouch(Action::Jump, 0, kTapFrames);
}
