#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the node by an offset along `jumps` parabolic hops of the given height (negative: the hops
// dip down).
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(ActionTarget* target) override;
    void update(float progress) override;

private:
    JumpBy(float duration, Vec2 delta, float height, int jumps)
        : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
    Vec2 start_;
    Vec2 delta_;
    float height_;
    int jumps_;
};

}  // namespace engine
