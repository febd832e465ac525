/*
 * Reads the target's opacity at the start and blends from it to the end value by progress.
 */
#include "engine/action/FadeTo.h"

#include <cmath>

#include "engine/action/ActionTarget.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* action = new FadeTo(duration, opacity);
    action->autorelease();
    return action;
}

void FadeTo::startWithTarget(ActionTarget* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float progress) {
    ActionTarget* target = getTarget();
    if (!target) return;
    float opacity =
        static_cast<float>(start_) + (static_cast<float>(end_) - static_cast<float>(start_)) * progress;
    // Eased progress can pass 1: a fade from 0 to 255 at 1.2 gives 306, which does not fit the
    // byte without the clamp.
    target->setOpacity(static_cast<std::uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, opacity)))));
}

}  // namespace engine
