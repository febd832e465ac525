/*
 * Passes the action's target node to a stored function; without a function or a target it does
 * nothing.
 */
#include "engine/scene/CallFuncN.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback) {
    auto* action = new CallFuncN(std::move(callback));
    action->autorelease();
    return action;
}

void CallFuncN::update(float /*progress*/) {
    // Actions run only on the tree's nodes.
    Node* target = static_cast<Node*>(getTarget());
    if (!callback_ || !target) return;
    RefPtr<Node> keepAlive(target);
    RefPtr<CallFuncN> keepSelf(this);
    // A copy, like the references above, so the callback may drop the node or this action.
    auto callback = callback_;
    callback(target);
}

}  // namespace engine
