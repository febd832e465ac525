/*
 * Plays its parts back to back by placing the sequence's elapsed time in a table of start times.
 * The factories sum the durations and the constructor builds the table. Then startWithTarget
 * rewinds the cursor, update moves it past each part that is due, and stop ends the part still in
 * progress.
 */
#include "engine/action/Sequence.h"

#include <cassert>

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> held;
    float duration = 0.0f;
    for (FiniteTimeAction* action : actions) {
        assert(action && "a sequence part is null");
        if (!action) continue;
        held.emplace_back(action);
        duration += action->getDuration();
    }
    auto* sequence = new Sequence(std::move(held), duration);
    sequence->autorelease();
    return sequence;
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions)) {
    double start = 0.0;
    for (const auto& action : actions_) {
        startTimes_.push_back(start);
        start += action->getDuration();
    }
}

void Sequence::startWithTarget(ActionTarget* target) {
    ActionInterval::startWithTarget(target);
    next_ = 0;
    nextStarted_ = false;
}

void Sequence::update(float progress) {
    // At the end the time comparisons are skipped, so rounding in the sums cannot leave a last
    // part unfinished.
    const bool atEnd = progress >= 1.0f;
    const double now = static_cast<double>(progress) * getDuration();
    // One step may complete several parts: with durations 1, 0 and 2, progress 0.5 gives now =
    // 1.5, which finishes the first two and updates the third with (1.5 - 1) / 2 = 0.25.
    while (next_ < actions_.size() && getTarget()) {
        FiniteTimeAction* part = actions_[next_].get();
        const double start = startTimes_[next_];
        if (!nextStarted_) {
            if (!atEnd && now + kTimeEpsilon < start) return;
            nextStarted_ = true;
            part->startWithTarget(getTarget());
        }
        const double end = start + part->getDuration();
        // An instant part has end equal to start, so it falls through to update(1) and never
        // reaches the division by its zero duration.
        if (!atEnd && now + kTimeEpsilon < end) {
            part->update(static_cast<float>((now - start) / part->getDuration()));
            return;
        }
        RefPtr<FiniteTimeAction> keep(part);
        part->update(1.0f);
        if (!getTarget()) return;  // the part stopped the sequence
        part->stop();
        nextStarted_ = false;
        ++next_;
    }
}

void Sequence::stop() {
    // Earlier parts were stopped as they finished and later ones never started, so just the
    // current part can need stopping.
    if (nextStarted_ && next_ < actions_.size()) actions_[next_]->stop();
    nextStarted_ = false;
    ActionInterval::stop();
}

}  // namespace engine
