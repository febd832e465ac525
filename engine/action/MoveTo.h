#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the node in a straight line to a position in its parent's space.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, Vec2 position);
    void startWithTarget(ActionTarget* target) override;
    void update(float progress) override;

private:
    MoveTo(float duration, Vec2 position) : ActionInterval(duration), end_(position) {}
    Vec2 start_;
    Vec2 end_;
};

}  // namespace engine
