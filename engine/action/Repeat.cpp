/*
 * Maps overall progress to a loop and a position within it, finishing and restarting the inner
 * action for each loop passed, even several in one update.
 */
#include "engine/action/Repeat.h"

#include <cassert>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    assert(action);
    if (!action) return nullptr;
    auto* repeat = new Repeat(action, times);
    repeat->autorelease();
    return repeat;
}

void Repeat::startWithTarget(ActionTarget* target) {
    ActionInterval::startWithTarget(target);
    loop_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::update(float progress) {
    const bool atEnd = progress >= 1.0f;
    const double loops = static_cast<double>(progress) * times_;
    while (loop_ < times_ && getTarget()) {
        const double within = loops - loop_;
        if (!atEnd && inner_->getDuration() > 0.0f && within + kTimeEpsilon / inner_->getDuration() < 1.0) {
            inner_->update(static_cast<float>(within));
            return;
        }
        inner_->update(1.0f);
        // That update may have stopped this action, and stop() has then stopped the inner one too.
        if (!getTarget()) return;
        inner_->stop();
        ++loop_;
        if (loop_ < times_) inner_->startWithTarget(getTarget());
    }
}

void Repeat::stop() {
    // Once all loops are finished the inner action is already stopped, so it is not stopped twice.
    if (loop_ < times_) inner_->stop();
    loop_ = times_;
    ActionInterval::stop();
}

}  // namespace engine
