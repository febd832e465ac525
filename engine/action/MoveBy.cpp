/*
 * Sets the position from the one saved at the start plus the scaled offset, so rounding errors do
 * not build up over steps.
 */
#include "engine/action/MoveBy.h"

#include "engine/action/ActionTarget.h"

namespace engine {

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    auto* action = new MoveBy(duration, delta);
    action->autorelease();
    return action;
}

void MoveBy::startWithTarget(ActionTarget* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float progress) {
    if (ActionTarget* target = getTarget()) target->setPosition(start_ + delta_ * progress);
}

MoveBy* MoveBy::reverse() const {
    // Negates the offset only; the new action starts from wherever its target then stands.
    return create(getDuration(), delta_ * -1.0f);
}

}  // namespace engine
