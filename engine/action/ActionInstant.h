#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace engine {

// An action that happens all at once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(ActionTarget* target) override {
        FiniteTimeAction::startWithTarget(target);
        done_ = false;
    }
    bool isDone() const override { return done_; }
    void step(float /*dt*/) override {
        done_ = true;
        update(1.0f);
    }

protected:
    ActionInstant() : FiniteTimeAction(0.0f) {}

private:
    bool done_ = false;
};

}  // namespace engine
