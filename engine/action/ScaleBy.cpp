/*
 * Reads both scales at the start and multiplies each by a factor that moves from 1 to its final
 * value.
 */
#include "engine/action/ScaleBy.h"

#include "engine/action/ActionTarget.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy(duration, factorX, factorY);
    action->autorelease();
    return action;
}

void ScaleBy::startWithTarget(ActionTarget* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleBy::update(float progress) {
    ActionTarget* target = getTarget();
    if (!target) return;
    // With factor 3 at progress 0.5 this is 1 + 2 × 0.5 = 2 times the starting scale.
    target->setScaleX(startX_ * (1.0f + (factorX_ - 1.0f) * progress));
    target->setScaleY(startY_ * (1.0f + (factorY_ - 1.0f) * progress));
}

ScaleBy* ScaleBy::reverse() const {
    // A zero factor has no inverse, so the reverse leaves that axis as it is.
    float inverseX = factorX_ != 0.0f ? 1.0f / factorX_ : 1.0f;
    float inverseY = factorY_ != 0.0f ? 1.0f / factorY_ : 1.0f;
    return create(getDuration(), inverseX, inverseY);
}

}  // namespace engine
