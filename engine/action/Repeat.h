#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an action `times` times in a row, restarting it from where the node stands each time.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(ActionTarget* target) override;
    void update(float progress) override;
    void stop() override;

private:
    Repeat(FiniteTimeAction* action, unsigned times)
        : ActionInterval(action->getDuration() * static_cast<float>(times)), inner_(action), times_(times) {}

    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned loop_ = 0;  // loops finished
};

}  // namespace engine
