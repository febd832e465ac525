/*
 * Routes each touch to the handlers that claimed it when it began. A begin walks entries_ in
 * sorted order and records in claims_ who answered true; later phases go only to those claimants,
 * and an end or cancel forgets the touch id. depth_ counts nested dispatches: while it is above
 * zero, registrations and removals wait in pending_ and are replayed in order when the outermost
 * dispatch finishes, so entries_ neither moves nor shrinks under a running loop. Handlers are kept
 * as plain pointers, so one must be removed before it is destroyed.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>
#include <optional>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

namespace {
// Order numbers are handed out once each, so ties cannot occur: priority -128 with order 7 comes
// before priority 0 with order 2, and two handlers at priority 0 go by order alone.
bool comesBefore(int priority, unsigned long order, int otherPriority, unsigned long otherOrder) {
    return priority != otherPriority ? priority < otherPriority : order < otherOrder;
}
}  // namespace

TouchDispatcher* TouchDispatcher::getInstance() {
    static TouchDispatcher instance;
    return &instance;
}

void TouchDispatcher::addTargetedDelegate(TouchHandler* handler, int priority, bool swallowsTouches,
                                          Ref* owner) {
    // isRegistered takes the queue into account, so a handler removed earlier in the same dispatch
    // can be added again: its removal is replayed first, then this addition.
    if (!handler || isRegistered(handler)) return;
    Entry entry{handler, priority, swallowsTouches, owner, nextOrder_++};
    if (depth_ > 0) {
        pending_.push_back({true, entry});
    } else {
        insertSorted(entry);
    }
}

void TouchDispatcher::removeDelegate(TouchHandler* handler) {
    dropClaims(handler);
    if (depth_ > 0) {
        for (Entry& entry : entries_) {
            if (entry.handler == handler) entry.removed = true;
        }
        // Queued even when no entry matched, because the handler may so far exist only as a queued
        // addition. Replaying the removal uses nothing but the handler pointer.
        pending_.push_back({false, Entry{handler, 0, false, nullptr, 0}});
    } else {
        eraseEntries(handler);
    }
}

void TouchDispatcher::removeAllDelegates() {
    claims_.clear();
    held_.clear();
    if (depth_ == 0) {
        entries_.clear();
        return;
    }
    // Queued additions are cancelled too: removals are applied after them, in order.
    std::vector<TouchHandler*> doomed;
    for (Entry& entry : entries_) {
        entry.removed = true;
        doomed.push_back(entry.handler);
    }
    for (const Pending& pending : pending_) {
        if (pending.add) doomed.push_back(pending.entry.handler);
    }
    // Collected in a separate list first, since appending to pending_ while iterating over it
    // would invalidate the loop.
    for (TouchHandler* handler : doomed) pending_.push_back({false, Entry{handler, 0, false, nullptr, 0}});
}

bool TouchDispatcher::isRegistered(const TouchHandler* handler) const {
    // Entries marked removed have a queued removal, so replaying the queue gives the final state.
    bool registered = std::any_of(entries_.begin(), entries_.end(),
                                  [handler](const Entry& entry) { return entry.handler == handler; });
    for (const Pending& pending : pending_) {
        if (pending.entry.handler == handler) registered = pending.add;
    }
    return registered;
}

int TouchDispatcher::lowestPriority(int none) const {
    // Optional so that `none` never competes with real priorities: with `none` 0 and a single
    // handler at priority 5, the answer is 5.
    std::optional<int> lowest;
    auto consider = [&lowest](int priority) { lowest = lowest ? std::min(*lowest, priority) : priority; };
    for (const Entry& entry : entries_) {
        if (!entry.removed) consider(entry.priority);
    }
    for (const Pending& pending : pending_) {
        if (pending.add) consider(pending.entry.priority);
    }
    return lowest.value_or(none);
}

TouchHandler* TouchDispatcher::firstHandler(const std::function<bool(TouchHandler*)>& accepts) const {
    for (const Entry& entry : entries_) {
        if (!entry.removed && accepts(entry.handler)) return entry.handler;
    }
    return nullptr;
}

void TouchDispatcher::dispatch(TouchPhase phase, const Touch& touch) {
    ++depth_;
    if (phase == TouchPhase::Began) {
        dispatchBegan(touch);
    } else {
        dispatchToClaimants(phase, touch);
    }
    if (--depth_ == 0) applyPending();
}

void TouchDispatcher::cancelAllTouches() {
    // Copied first, because each cancel erases its touch from held_.
    std::vector<Touch> touches;
    for (const auto& [id, touch] : held_) touches.push_back(touch);
    for (const Touch& touch : touches) dispatch(TouchPhase::Cancelled, touch);
}

void TouchDispatcher::dispatchBegan(const Touch& touch) {
    // A touch id that begins again without having ended: its old claimants are told it is over.
    if (auto old = held_.find(touch.id); old != held_.end()) {
        // A copy, since the call below erases the held_ entry while the touch is still in use.
        Touch stale = old->second;
        dispatchToClaimants(TouchPhase::Cancelled, stale);
    }
    held_[touch.id] = touch;
    // Handlers added during this dispatch wait in pending_, so entries_ keeps its size.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry entry = entries_[i];
        if (entry.removed || (touch.inSideBar && !entry.handler->takesSideBarTouches())) continue;
        bool claimed = false;
        {
            // The reference is let go at the closing brace, before `removed` is read below, so a
            // removal made while the owner is being destroyed is noticed too.
            RefPtr<Ref> keepAlive(entry.owner);
            claimed = entry.handler->onTouchBegan(touch);
        }
        if (!claimed) continue;
        // Read from entries_ again, as the local copy predates the call. A handler that removed
        // itself while claiming must not enter claims_, where its pointer could outlive it; if it
        // swallows, the touch still stops here.
        if (!entries_[i].removed) claims_[touch.id].push_back(entry.handler);
        if (entry.swallows) break;
    }
    // The lookup creates an empty list when nobody claimed the touch. Dropping it makes later
    // moves of this id return early.
    if (claims_[touch.id].empty()) {
        claims_.erase(touch.id);
        held_.erase(touch.id);
    }
}

void TouchDispatcher::dispatchToClaimants(TouchPhase phase, const Touch& touch) {
    auto found = claims_.find(touch.id);
    if (found == claims_.end()) return;
    // Keeps the latest position, so that cancelAllTouches reports the touch where it last was and
    // not where it began.
    if (phase == TouchPhase::Moved) held_[touch.id] = touch;
    // Iterates over a copy, because a handler may call removeDelegate, which edits the list in
    // claims_.
    const std::vector<TouchHandler*> claimants = found->second;
    for (TouchHandler* handler : claimants) {
        if (!holdsClaim(touch.id, handler)) continue;  // removed by an earlier call
        RefPtr<Ref> keepAlive(ownerOf(handler));
        switch (phase) {
            case TouchPhase::Moved:
                handler->onTouchMoved(touch);
                break;
            case TouchPhase::Ended:
                handler->onTouchEnded(touch);
                break;
            case TouchPhase::Cancelled:
                handler->onTouchCancelled(touch);
                break;
            case TouchPhase::Began:
                break;
        }
    }
    if (phase != TouchPhase::Moved) {
        claims_.erase(touch.id);
        held_.erase(touch.id);
    }
}

void TouchDispatcher::applyPending() {
    std::vector<Pending> pending;
    pending.swap(pending_);
    for (const Pending& change : pending) {
        if (change.add) {
            insertSorted(change.entry);
        } else {
            eraseEntries(change.entry.handler);
        }
    }
}

void TouchDispatcher::insertSorted(const Entry& entry) {
    // Finds the first entry the new one precedes, or the end. A new priority 0 goes after the
    // existing zeros, which have lower order numbers, and before a 5.
    auto position = std::find_if(entries_.begin(), entries_.end(), [&entry](const Entry& other) {
        return comesBefore(entry.priority, entry.order, other.priority, other.order);
    });
    entries_.insert(position, entry);
}

void TouchDispatcher::eraseEntries(const TouchHandler* handler) {
    std::erase_if(entries_, [handler](const Entry& entry) { return entry.handler == handler; });
}

void TouchDispatcher::dropClaims(const TouchHandler* handler) {
    // A touch whose last claimant goes keeps its empty list, and its place in held_, until it
    // ends, is cancelled or begins again.
    for (auto& [id, claimants] : claims_) std::erase(claimants, handler);
}

bool TouchDispatcher::holdsClaim(int touchId, const TouchHandler* handler) const {
    auto found = claims_.find(touchId);
    return found != claims_.end() &&
           std::find(found->second.begin(), found->second.end(), handler) != found->second.end();
}

Ref* TouchDispatcher::ownerOf(const TouchHandler* handler) const {
    for (const Entry& entry : entries_) {
        if (entry.handler == handler && !entry.removed) return entry.owner;
    }
    return nullptr;
}

}  // namespace engine
