/*
 * Lets the base start read the target's opacity, then overwrites that start value with 255.
 */
#include "engine/action/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut(duration);
    action->autorelease();
    return action;
}

void FadeOut::startWithTarget(ActionTarget* target) {
    FadeTo::startWithTarget(target);
    setStart(255);
}

}  // namespace engine
