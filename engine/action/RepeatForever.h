#pragma once

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

class ActionInterval;

// Runs an action again and again until stopped; time left over at the end of a round goes into
// the next one, so rounds keep their length.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    void startWithTarget(ActionTarget* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;

private:
    explicit RepeatForever(ActionInterval* action);
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
