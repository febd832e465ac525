#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Animation;

// Plays an animation on the node through ActionTarget::setDisplayFrameObject: the first frame at once,
// each next one after the animation's delay; the last frame stays when it ends.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    void startWithTarget(ActionTarget* target) override;
    void update(float progress) override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    explicit Animate(Animation* animation);
    void show(int frameIndex);

    RefPtr<Animation> animation_;
    int shown_ = -1;
};

}  // namespace engine
