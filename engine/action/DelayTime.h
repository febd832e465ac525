#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Waits; used between the parts of a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
