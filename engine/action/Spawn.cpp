/*
 * Drives several parts from one clock. Each update turns the shared progress into elapsed seconds,
 * and those into every unfinished part's own progress. The finished_ flags keep a part that has
 * ended from being updated or stopped again until startWithTarget clears them.
 */
#include "engine/action/Spawn.h"

#include <algorithm>
#include <cassert>

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> held;
    float duration = 0.0f;
    for (FiniteTimeAction* action : actions) {
        assert(action && "a spawn part is null");
        if (!action) continue;
        held.emplace_back(action);
        duration = std::max(duration, action->getDuration());
    }
    auto* spawn = new Spawn(std::move(held), duration);
    spawn->autorelease();
    return spawn;
}

void Spawn::startWithTarget(ActionTarget* target) {
    ActionInterval::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), false);
    for (const auto& part : actions_) part->startWithTarget(target);
}

void Spawn::update(float progress) {
    const bool atEnd = progress >= 1.0f;
    const double now = static_cast<double>(progress) * getDuration();
    // The target is checked before each part because an earlier one may have stopped the whole
    // spawn.
    for (std::size_t i = 0; i < actions_.size() && getTarget(); ++i) {
        if (finished_[i]) continue;
        RefPtr<FiniteTimeAction> part = actions_[i];
        const double duration = part->getDuration();
        // With parts of 1 and 4 seconds, progress 0.5 gives now = 2: the first part is completed
        // and stopped, the second gets 2 / 4 = 0.5.
        if (!atEnd && now + kTimeEpsilon < duration) {
            part->update(static_cast<float>(now / duration));
            continue;
        }
        part->update(1.0f);
        // Here stop() has already stopped this part and set its flag.
        if (!getTarget()) return;
        part->stop();
        finished_[i] = true;
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) actions_[i]->stop();
        finished_[i] = true;
    }
    ActionInterval::stop();
}

}  // namespace engine
