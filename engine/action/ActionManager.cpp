/*
 * Keeps started actions in one list, in start order, and steps them on each update. Removal marks
 * an entry and stops its action; compact erases marked entries, right away outside a walk and at
 * the end of update during one. A count of live entries per target lets calls for a node without
 * actions return without scanning the list.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>
#include <cassert>

#include "engine/action/Action.h"
#include "engine/action/ActionTarget.h"

namespace engine {

void ActionManager::addAction(Action* action, ActionTarget* target, bool paused) {
    assert(action && target);
    if (!action || !target) return;
    entries_.push_back(Entry{RefPtr<Action>(action), target, frame_, paused});
    ++entryCount_[target];
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    for (Entry& e : entries_) {
        if (e.action.get() == action && !e.removed) {
            retire(e);
            break;
        }
    }
    // During a walk the entry must stay in place, or update would miss the one that slides into
    // its index.
    if (!walking_) compact();
}

void ActionManager::removeAllActionsFromTarget(const ActionTarget* target) {
    if (!entryCount_.count(target)) return;
    // By index, since a stop() that adds an entry may move the vector and invalidate iterators.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].target == target && !entries_[i].removed) retire(entries_[i]);
    }
    if (!walking_) compact();
}

void ActionManager::removeActionByTag(int tag, const ActionTarget* target) {
    if (Action* action = getActionByTag(tag, target)) removeAction(action);
}

Action* ActionManager::getActionByTag(int tag, const ActionTarget* target) const {
    if (!entryCount_.count(target)) return nullptr;
    for (const Entry& e : entries_) {
        if (e.target == target && !e.removed && e.action->getTag() == tag) return e.action.get();
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const ActionTarget* target) const {
    auto it = entryCount_.find(target);
    // Paused actions are counted too.
    return it == entryCount_.end() ? 0 : static_cast<std::size_t>(it->second);
}

void ActionManager::pauseTarget(const ActionTarget* target) {
    if (!entryCount_.count(target)) return;
    for (Entry& e : entries_) {
        if (e.target == target) e.paused = true;
    }
}

void ActionManager::resumeTarget(const ActionTarget* target) {
    if (!entryCount_.count(target)) return;
    for (Entry& e : entries_) {
        if (e.target == target) e.paused = false;
    }
}

void ActionManager::update(float dt) {
    walking_ = true;
    const std::size_t count = entries_.size();  // actions started during the walk wait a frame
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || entries_[i].paused || entries_[i].startFrame == frame_) continue;
        RefPtr<Action> action = entries_[i].action;
        RefPtr<ActionTarget> target(entries_[i].target);
        action->step(dt);
        // The step may have added entries (the vector may have moved) or removed this one.
        if (!entries_[i].removed && action->isDone()) retire(entries_[i]);
    }
    walking_ = false;
    compact();
}

void ActionManager::retire(Entry& entry) {
    // Marked first, so that a removal called from stop() does not find this entry again and lower
    // the count twice.
    entry.removed = true;
    auto count = entryCount_.find(entry.target);
    // A count that reaches zero is erased because the other methods take a missing key to mean no
    // live actions.
    if (count != entryCount_.end() && --count->second == 0) entryCount_.erase(count);
    // Held in a local because entry dangles if stop() adds an entry and the vector moves.
    RefPtr<Action> action = entry.action;
    action->stop();
}

void ActionManager::compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                   entries_.end());
}

}  // namespace engine
