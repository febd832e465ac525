#pragma once

#include "engine/action/Action.h"

namespace engine {

// An action with a known duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // The action that undoes this one, or nullptr when it has none.
    virtual FiniteTimeAction* reverse() const { return nullptr; }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0.0f ? 0.0f : duration) {}

private:
    float duration_;
};

}  // namespace engine
