#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Multiplies the node's scales, reached over the duration.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(ActionTarget* target) override;
    void update(float progress) override;
    // Scales back by the inverse factors.
    ScaleBy* reverse() const override;

private:
    ScaleBy(float duration, float factorX, float factorY)
        : ActionInterval(duration), factorX_(factorX), factorY_(factorY) {}
    float startX_ = 1.0f, startY_ = 1.0f;
    float factorX_, factorY_;
};

}  // namespace engine
