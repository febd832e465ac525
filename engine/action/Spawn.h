/*
 * Declares an interval action that keeps its parts in one list and a done flag for each in a
 * parallel one, so that parts of different lengths can end separately.
 */
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs actions together; it lasts as long as the longest one.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
        return create({first, second});
    }

    void startWithTarget(ActionTarget* target) override;
    void update(float progress) override;
    void stop() override;

private:
    Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
        : ActionInterval(duration), actions_(std::move(actions)), finished_(actions_.size(), false) {}

    // Must stay declared before finished_, whose initialiser takes its size from this list.
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    // Same indexes as actions_; true once that part has been stopped.
    std::vector<bool> finished_;
};

}  // namespace engine
