/*
 * Lets the base start read the target's opacity, then overwrites that start value with 0.
 */
#include "engine/action/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn(duration);
    action->autorelease();
    return action;
}

void FadeIn::startWithTarget(ActionTarget* target) {
    FadeTo::startWithTarget(target);
    setStart(0);
}

}  // namespace engine
