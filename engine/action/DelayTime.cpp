/*
 * Creates a timed action that keeps the empty inherited update, so only time passes.
 */
#include "engine/action/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime(duration);
    action->autorelease();
    return action;
}

}  // namespace engine
