/*
 * Steps the inner action directly and, when it is done, restarts it in the same step with the time
 * left over.
 */
#include "engine/action/RepeatForever.h"

#include <cassert>

#include "engine/action/ActionInterval.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    assert(action);
    if (!action) return nullptr;
    auto* repeat = new RepeatForever(action);
    repeat->autorelease();
    return repeat;
}

RepeatForever::RepeatForever(ActionInterval* action) : inner_(action) {}

void RepeatForever::startWithTarget(ActionTarget* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // The inner step may have stopped this action, which leaves no target to restart on.
    if (!getTarget() || !inner_->isDone()) return;
    // Read before the restart zeroes the elapsed time: 1.03 s in a 1 s round carries over 0.03 s.
    const double overflow = inner_->getElapsed() - inner_->getDuration();
    inner_->startWithTarget(getTarget());
    if (overflow > 0.0 && inner_->getDuration() > 0.0f) inner_->step(static_cast<float>(overflow));
}

}  // namespace engine
