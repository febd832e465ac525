#pragma once

#include "engine/base/Ref.h"

namespace engine {

class ActionTarget;

// Something a node does over time. The action manager starts it on a node, steps it once a frame
// and stops it when it is done or removed. A stopped action has no target.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(ActionTarget* target) { target_ = target; }
    // Ends the action where it stands; composites stop their running parts.
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const = 0;
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies the state at `progress` (0 … 1, possibly beyond for eased curves).
    virtual void update(float /*progress*/) {}

    ActionTarget* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

private:
    ActionTarget* target_ = nullptr;  // borrowed: the action manager keeps the node alive while stepping
    int tag_ = kInvalidTag;
};

}  // namespace engine
