/*
 * Finds how far each touch can move by replaying the stage with that touch shifted. Each touch
 * after the first gets its own copy of the game, which plays the other touches up to the earliest
 * frame in reach and branches every trial from there. The copies answer with the raw bytes of a
 * TouchWindow, which the caller unpacks in touch order.
 */
#include "Windows.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "Branching.h"
#include "replay/GameSession.h"

namespace windows {

namespace {

struct ShiftRange {
    int earliest;  // the most frames the touch may move earlier (negative or 0)
    int latest;    // ... later
};

// How far touch `index` may move before it meets another touch of its finger or the start touch.
ShiftRange shiftRange(const std::vector<TouchSpan>& touches, std::size_t index, int goal) {
    const TouchSpan& touch = touches[index];
    // If the start touch ends at frame 1 and this one begins at 50, it may move by 2 - 50 = -48 at
    // most.
    ShiftRange range{touches.front().end() + 1 - touch.begin(), goal};
    for (std::size_t other = 0; other < touches.size(); ++other) {
        if (other == index || touches[other].id() != touch.id()) continue;
        if (touches[other].begin() < touch.begin()) {
            range.earliest = std::max(range.earliest, touches[other].end() + 1 - touch.begin());
        } else {
            // The moved touch must end before the next one begins: ending at 52 with the next
            // beginning at 56 leaves 55 - 52 = 3 frames.
            range.latest = std::min(range.latest, touches[other].begin() - 1 - touch.end());
        }
    }
    // No side needs more than `goal` frames, and the clamps to 0 keep the touch's own frame in
    // range.
    range.earliest = std::max(range.earliest, -goal);
    range.latest = std::max(range.latest, 0);
    range.earliest = std::min(range.earliest, 0);
    return range;
}

// One window, in a copy of the session: every touch but `index`, played up to the earliest frame the
// moved touch may begin; then the moved touch tried a frame further out on each side at a time.
TouchWindow measureOne(GameSession& session, const std::vector<TouchSpan>& touches, std::size_t index,
                       const Options& options) {
    const ShiftRange range = shiftRange(touches, index, options.goal);
    std::vector<TouchSpan> others = touches;
    others.erase(others.begin() + static_cast<std::ptrdiff_t>(index));
    for (const ScriptEvent& event : joinTouches(others)) session.inject(event);
    // Every trial starts from this point, so it has to come before any shift tried: a touch at 50
    // with `earliest` -5 branches at 45.
    const int branchFrame = touches[index].begin() + range.earliest;
    while (session.nextFrame() < branchFrame) session.step();

    TouchWindow window;
    bool earlierOpen = range.earliest < 0;
    bool laterOpen = range.latest > 0;
    auto tryShift = [&](int shift) {
        // Only the moved touch goes into the trial, as the others are already injected in the
        // session.
        const std::vector<branching::Trial> trial{touches[index].shifted(shift).events};
        return branching::runTrials(session, trial, options.lastFrame, 1).front().cleared();
    };
    // The size starts at 1 for the solution's own frame, which is counted without a trial.
    while (window.size() < options.goal && (earlierOpen || laterOpen)) {
        const int nextEarlier = -(window.earlier + 1);
        const int nextLater = window.later + 1;
        // The sides take turns while both are open, giving shifts -1, +1, -2, +2; once one closes,
        // the other goes on alone.
        const bool takeEarlier = earlierOpen && (!laterOpen || window.earlier <= window.later);
        if (takeEarlier) {
            if (tryShift(nextEarlier)) {
                window.earlier = -nextEarlier;
            } else {
                earlierOpen = false;
            }
            if (-(window.earlier + 1) < range.earliest) earlierOpen = false;
        } else {
            if (tryShift(nextLater)) {
                window.later = nextLater;
            } else {
                laterOpen = false;
            }
            if (window.later + 1 > range.latest) laterOpen = false;
        }
    }
    window.reachedGoal = window.size() >= options.goal;
    return window;
}

}  // namespace

std::vector<TouchWindow> measure(GameSession& session, const std::vector<TouchSpan>& touches,
                                 const Options& options) {
    // The start touch is not measured, and the test for empty keeps the unsigned subtraction from
    // wrapping.
    const std::size_t count = touches.empty() ? 0 : touches.size() - 1;
    const std::vector<std::string> reports = branching::runInCopies(
        count,
        [&](std::size_t i) {
            const TouchWindow window = measureOne(session, touches, i + 1, options);
            return std::string(reinterpret_cast<const char*>(&window), sizeof window);
        },
        options.jobs);
    std::vector<TouchWindow> result;
    for (const std::string& report : reports) {
        if (report.size() != sizeof(TouchWindow))
            throw std::runtime_error("a window measurement reported nothing");
        TouchWindow window;
        std::memcpy(&window, report.data(), sizeof window);
        result.push_back(window);
    }
    return result;
}

}  // namespace windows
