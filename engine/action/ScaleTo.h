#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Scales the node to the given x and y scales.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(ActionTarget* target) override;
    void update(float progress) override;

private:
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}
    float startX_ = 1.0f, startY_ = 1.0f;
    float endX_, endY_;
};

}  // namespace engine
