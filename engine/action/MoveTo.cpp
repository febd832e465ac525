/*
 * Blends from the position read at the start to a fixed end point, so the path depends on where
 * the node stands when the action starts.
 */
#include "engine/action/MoveTo.h"

#include "engine/action/ActionTarget.h"

namespace engine {

MoveTo* MoveTo::create(float duration, Vec2 position) {
    auto* action = new MoveTo(duration, position);
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(ActionTarget* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float progress) {
    if (ActionTarget* target = getTarget()) target->setPosition(start_ + (end_ - start_) * progress);
}

}  // namespace engine
