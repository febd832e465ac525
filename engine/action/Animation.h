#pragma once

#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

class Array;

// Frames to show one after another (sprite frames, held as engine objects), a delay per frame in
// seconds and a loop count. The node that plays it decides what a frame is (ActionTarget::setDisplayFrameObject).
class Animation : public Ref {
public:
    static Animation* create(const std::vector<Ref*>& frames, float delayPerFrame, int loops = 1);
    // The frames of an Array, in order.
    static Animation* createWithFrames(const Array* frames, float delayPerFrame, int loops = 1);

    const std::vector<RefPtr<Ref>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    int getLoops() const { return loops_; }
    // frames × delay × loops, in seconds.
    float getDuration() const;

private:
    Animation(std::vector<RefPtr<Ref>> frames, float delay, int loops)
        : frames_(std::move(frames)), delay_(delay), loops_(loops < 1 ? 1 : loops) {}
    std::vector<RefPtr<Ref>> frames_;
    float delay_;
    int loops_;
};

}  // namespace engine
