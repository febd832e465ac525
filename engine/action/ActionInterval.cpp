/*
 * Keeps the clock of timed actions: a start zeroes it, and each step adds dt and passes the
 * resulting progress to the subclass's update.
 */
#include "engine/action/ActionInterval.h"

namespace engine {

void ActionInterval::startWithTarget(ActionTarget* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
}

bool ActionInterval::isDone() const {
    return elapsed_ + kTimeEpsilon >= getDuration();
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    if (elapsed_ < 0.0) elapsed_ = 0.0;
    update(progress());
}

float ActionInterval::progress() const {
    // Also keeps a zero duration out of the division below.
    if (isDone()) return 1.0f;
    return static_cast<float>(elapsed_ / getDuration());
}

}  // namespace engine
