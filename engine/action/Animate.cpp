/*
 * Turns progress into a frame index over all loops and hands that frame to the target only when it
 * differs from the one last shown.
 */
#include "engine/action/Animate.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/action/Animation.h"
#include "engine/action/ActionTarget.h"

namespace engine {

namespace {
// A frame boundary reached within this fraction of a frame counts as reached.
constexpr double kFrameEpsilon = 1e-4;
}  // namespace

Animate* Animate::create(Animation* animation) {
    assert(animation);
    if (!animation) return nullptr;
    auto* action = new Animate(animation);
    action->autorelease();
    return action;
}

Animate::Animate(Animation* animation) : ActionInterval(animation->getDuration()), animation_(animation) {}

void Animate::startWithTarget(ActionTarget* target) {
    ActionInterval::startWithTarget(target);
    // Forgets the last frame, so that a restart sends frame 0 even if it was the one showing.
    shown_ = -1;
    show(0);
}

void Animate::update(float progress) {
    const int frameCount = static_cast<int>(animation_->getFrames().size());
    if (frameCount == 0) return;
    const int total = frameCount * animation_->getLoops();
    // With 4 frames and 2 loops, progress 0.625 gives 0.625 × 8 = 5, and 5 % 4 shows frame 1.
    int index = static_cast<int>(std::floor(static_cast<double>(progress) * total + kFrameEpsilon));
    // Progress 1 would give 8, which wraps to frame 0; clamping to 7 keeps the last frame.
    index = std::clamp(index, 0, total - 1);
    show(index % frameCount);
}

void Animate::show(int frameIndex) {
    ActionTarget* target = getTarget();
    const auto& frames = animation_->getFrames();
    if (!target || frameIndex == shown_ || frameIndex >= static_cast<int>(frames.size())) return;
    shown_ = frameIndex;
    target->setDisplayFrameObject(frames[static_cast<std::size_t>(frameIndex)].get());
}

}  // namespace engine
