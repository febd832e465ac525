#include "engine/action/CallFunc.h"

#include "engine/base/RefPtr.h"
#include "engine/action/ActionTarget.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> callback) {
    auto* action = new CallFunc(std::move(callback));
    action->autorelease();
    return action;
}

void CallFunc::update(float /*progress*/) {
    if (!callback_) return;
    RefPtr<ActionTarget> keepAlive(getTarget());
    RefPtr<CallFunc> keepSelf(this);
    auto callback = callback_;  // the call may drop the last other reference to this action
    callback();
}

}  // namespace engine
