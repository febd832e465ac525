#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Hides and shows the node `times` times over the duration; the node's visibility from before the
// start comes back when the action ends or is stopped.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    void startWithTarget(ActionTarget* target) override;
    void update(float progress) override;
    void stop() override;

private:
    Blink(float duration, int times) : ActionInterval(duration), times_(times < 1 ? 1 : times) {}
    int times_;
    bool originalVisible_ = true;
};

}  // namespace engine
