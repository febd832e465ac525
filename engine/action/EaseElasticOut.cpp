/*
 * Forwards start, update and stop to an inner action, bending progress through the curve on the
 * way; the inner action's own clock is not stepped.
 */
#include "engine/action/EaseElasticOut.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    assert(action);
    if (!action) return nullptr;
    auto* ease = new EaseElasticOut(action, period > 0.0f ? period : 0.3f);
    ease->autorelease();
    return ease;
}

void EaseElasticOut::startWithTarget(ActionTarget* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseElasticOut::update(float progress) {
    inner_->update(curve(progress, period_));
}

void EaseElasticOut::stop() {
    inner_->stop();
    ActionInterval::stop();
}

float EaseElasticOut::curve(float t, float period) {
    // The formula ends slightly off 1, so both ends are fixed.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // A quarter-period shift makes the sine -1 at t = 0, so the curve starts from 0.
    const float shift = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * 2.0f * std::numbers::pi_v<float> / period) +
           1.0f;
}

}  // namespace engine
