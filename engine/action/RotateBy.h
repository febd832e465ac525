#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Turns the node by an angle in degrees (clockwise positive).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(ActionTarget* target) override;
    void update(float progress) override;

private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), degrees_(degrees) {}
    float start_ = 0.0f;
    float degrees_;
};

}  // namespace engine
