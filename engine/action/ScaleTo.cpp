/*
 * Reads both scales at the start and blends each axis separately towards its end value.
 */
#include "engine/action/ScaleTo.h"

#include "engine/action/ActionTarget.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

void ScaleTo::startWithTarget(ActionTarget* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float progress) {
    ActionTarget* target = getTarget();
    if (!target) return;
    // Computed from the saved start and not the current scale: from 1 to 3 at progress 0.25 gives
    // 1.5.
    target->setScaleX(startX_ + (endX_ - startX_) * progress);
    target->setScaleY(startY_ + (endY_ - startY_) * progress);
}

}  // namespace engine
