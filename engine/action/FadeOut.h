#pragma once

#include "engine/action/FadeTo.h"

namespace engine {

// Fades the node from opaque to transparent, whatever its opacity at the start.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    void startWithTarget(ActionTarget* target) override;

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace engine
