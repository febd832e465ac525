#pragma once

#include <initializer_list>
#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs actions one after another; each starts when the one before ends (instant ones in the same
// step). A part that stops the sequence (a call-back stopping its node's actions) ends it at once.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
        return create({first, second});
    }

    void startWithTarget(ActionTarget* target) override;
    void update(float progress) override;
    void stop() override;

private:
    Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> startTimes_;
    std::size_t next_ = 0;      // the part running or to start
    bool nextStarted_ = false;  // whether actions_[next_] has been started
};

}  // namespace engine
