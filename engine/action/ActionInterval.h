#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration: each step adds dt to the elapsed time and applies the
// progress elapsed / duration. Elapsed time is summed in double so that N frames of 1/60 s end an
// action of N/60 s on frame N.
class ActionInterval : public FiniteTimeAction {
public:
    // Elapsed time within this much of the duration counts as the end.
    static constexpr double kTimeEpsilon = 1e-5;  // seconds

    void startWithTarget(ActionTarget* target) override;
    bool isDone() const override;
    void step(float dt) override;
    double getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}
    // 0 … 1 for the elapsed time; 1 once done.
    float progress() const;

private:
    double elapsed_ = 0.0;
};

}  // namespace engine
