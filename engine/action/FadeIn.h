#pragma once

#include "engine/action/FadeTo.h"

namespace engine {

// Fades the node from transparent to opaque, whatever its opacity at the start.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    void startWithTarget(ActionTarget* target) override;

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

}  // namespace engine
