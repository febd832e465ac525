/*
 * Adds the scaled angle to the rotation read at the start and passes the sum on unwrapped, so 720
 * degrees from 0 is at 360 halfway.
 */
#include "engine/action/RotateBy.h"

#include "engine/action/ActionTarget.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy(duration, degrees);
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(ActionTarget* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float progress) {
    if (ActionTarget* target = getTarget()) target->setRotation(start_ + degrees_ * progress);
}

}  // namespace engine
