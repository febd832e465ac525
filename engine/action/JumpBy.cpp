/*
 * Moves the target along a straight line from its starting position and adds a parabolic lift for
 * each hop.
 */
#include "engine/action/JumpBy.h"

#include <cmath>

#include "engine/action/ActionTarget.h"

namespace engine {

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    auto* action = new JumpBy(duration, delta, height, jumps);
    action->autorelease();
    return action;
}

void JumpBy::startWithTarget(ActionTarget* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(float progress) {
    ActionTarget* target = getTarget();
    if (!target) return;
    float hop = std::fmod(progress * static_cast<float>(jumps_), 1.0f);
    if (progress >= 1.0f) hop = 0.0f;
    // Zero at both ends of a hop and the full height in the middle: hop 0.5 gives 4 × 0.5 × 0.5 =
    // 1.
    float lift = height_ * 4.0f * hop * (1.0f - hop);
    target->setPosition(Vec2(start_.x + delta_.x * progress, start_.y + delta_.y * progress + lift));
}

}  // namespace engine
