/*
 * Splits progress into equal slices, hiding the target in the first half of each and showing it in
 * the second.
 */
#include "engine/action/Blink.h"

#include <cmath>

#include "engine/action/ActionTarget.h"

namespace engine {

Blink* Blink::create(float duration, int times) {
    auto* action = new Blink(duration, times);
    action->autorelease();
    return action;
}

void Blink::startWithTarget(ActionTarget* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float progress) {
    ActionTarget* target = getTarget();
    // The final step changes nothing here; stop() puts the saved visibility back.
    if (!target || isDone()) return;
    float slice = 1.0f / static_cast<float>(times_);
    float within = std::fmod(progress, slice);
    target->setVisible(within > slice / 2.0f);
}

void Blink::stop() {
    // Must come before the base stop, which clears the target.
    if (ActionTarget* target = getTarget()) target->setVisible(originalVisible_);
    ActionInterval::stop();
}

}  // namespace engine
