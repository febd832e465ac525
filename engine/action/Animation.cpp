/*
 * Builds animations that hold a reference to each frame, and works out their total length.
 */
#include "engine/action/Animation.h"

#include "engine/base/Array.h"

namespace engine {

Animation* Animation::create(const std::vector<Ref*>& frames, float delayPerFrame, int loops) {
    std::vector<RefPtr<Ref>> held(frames.begin(), frames.end());
    auto* animation = new Animation(std::move(held), delayPerFrame, loops);
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithFrames(const Array* frames, float delayPerFrame, int loops) {
    // A null array makes an animation without frames, whose duration is 0.
    return create(frames ? frames->items() : std::vector<Ref*>{}, delayPerFrame, loops);
}

float Animation::getDuration() const {
    // 4 frames at 0.1 s with 2 loops last 0.8 s.
    return static_cast<float>(frames_.size()) * delay_ * static_cast<float>(loops_);
}

}  // namespace engine
