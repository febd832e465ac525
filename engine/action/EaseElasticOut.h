#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Plays an action along an elastic curve that overshoots and settles at the end; `period` is the
// length of one swing as a fraction of the duration.
class EaseElasticOut : public ActionInterval {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    void startWithTarget(ActionTarget* target) override;
    void update(float progress) override;
    void stop() override;

    static float curve(float t, float period);

private:
    EaseElasticOut(ActionInterval* action, float period)
        : ActionInterval(action->getDuration()), inner_(action), period_(period) {}
    RefPtr<ActionInterval> inner_;
    float period_;
};

}  // namespace engine
