#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

class ActionTarget;

// Runs every started action, in the order they were started. An action started in frame k takes its
// first step in frame k + 1. Actions may start, stop, or remove their own node while they step: the
// action and its node are retained for the step, and a stopped action gets no further step.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target (startWithTarget runs now); the manager retains the action.
    void addAction(Action* action, ActionTarget* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const ActionTarget* target);
    void removeActionByTag(int tag, const ActionTarget* target);
    Action* getActionByTag(int tag, const ActionTarget* target) const;
    std::size_t numberOfRunningActionsInTarget(const ActionTarget* target) const;

    void pauseTarget(const ActionTarget* target);
    void resumeTarget(const ActionTarget* target);

    // Marks the start of a new frame; actions started before it step in it.
    void beginFrame() { ++frame_; }
    // Steps every running action by dt seconds.
    void update(float dt);

private:
    struct Entry {
        RefPtr<Action> action;
        ActionTarget* target;  // borrowed: a node removes its actions before it goes
        std::uint64_t startFrame;
        bool paused;
        bool removed = false;
    };

    void retire(Entry& entry);
    void compact();

    std::vector<Entry> entries_;
    std::unordered_map<const ActionTarget*, int> entryCount_;  // live entries per target
    std::uint64_t frame_ = 0;
    bool walking_ = false;
};

}  // namespace engine
