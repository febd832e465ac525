/*
 * Keeps per-frame updates and interval timers in two lists and walks both once per frame.
 * Registrations go through add and removals through markRemoved. While walking_ is set, additions
 * wait in the pending lists and removals only set a flag, so the lists being walked neither grow
 * nor shift under the loop. After the walk, compact erases the flagged entries and mergePending
 * moves in the waiting ones. entryCount_ follows each target's live entries across all four lists,
 * which lets requests for unknown targets return early.
 */
#include "engine/action/Scheduler.h"

#include <algorithm>

#include "engine/action/ActionManager.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

namespace {
// Timers fire when their interval is reached within this much, so that sums of float frame times
// land on the frame a reader expects.
constexpr double kTimeEpsilon = 1e-5;  // seconds
}  // namespace

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback callback) {
    unscheduleUpdate(target);
    Entry entry;
    entry.target = target;
    entry.callback = std::move(callback);
    entry.priority = priority;
    entry.paused = paused;
    add(std::move(entry), true);
}

void Scheduler::unscheduleUpdate(const Ref* target) {
    markRemoved(updates_, target, nullptr);
}

// Looks in the pending list too, because an update registered during the walk does not reach
// updates_ until mergePending.
bool Scheduler::isUpdateScheduled(const Ref* target) const {
    auto live = [target](const Entry& e) { return e.target == target && !e.removed; };
    return std::any_of(updates_.begin(), updates_.end(), live) ||
           std::any_of(pendingUpdates_.begin(), pendingUpdates_.end(), live);
}

void Scheduler::schedule(Ref* target, const std::string& key, float interval, bool paused,
                         Callback callback) {
    unschedule(target, key);
    Entry entry;
    entry.target = target;
    entry.callback = std::move(callback);
    entry.key = key;
    // A negative interval becomes 0, so the timer is due in each frame.
    entry.interval = std::max(0.0f, interval);
    entry.paused = paused;
    add(std::move(entry), false);
}

void Scheduler::unschedule(const Ref* target, const std::string& key) {
    markRemoved(timers_, target, &key);
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    if (!entryCount_.count(target)) return;
    markRemoved(updates_, target, nullptr);
    markRemoved(timers_, target, nullptr);
}

void Scheduler::pauseTarget(const Ref* target) {
    setPaused(target, true);
}

void Scheduler::resumeTarget(const Ref* target) {
    setPaused(target, false);
}

void Scheduler::update(float dt) {
    // Runs before walking_ is set, so a call registered during it goes straight into the lists and
    // can run in this same frame.
    if (actionManager_) actionManager_->update(dt);
    walking_ = true;
    runUpdates(dt);
    runTimers(dt);
    walking_ = false;
    compact();
    mergePending();
}

void Scheduler::add(Entry entry, bool isUpdate) {
    entry.order = nextOrder_++;
    // Counted before the list is chosen, so a pending entry can already be paused or removed; both
    // give up early on a target without a count.
    ++entryCount_[entry.target];
    if (walking_) {
        (isUpdate ? pendingUpdates_ : pendingTimers_).push_back(std::move(entry));
    } else if (isUpdate) {
        insertUpdate(std::move(entry));
    } else {
        timers_.push_back(std::move(entry));
    }
}

// Equal priorities fall back to the order number, which rises with each registration: in a list
// with priorities 0, 0, 5, a new 0 goes to index 2.
void Scheduler::insertUpdate(Entry entry) {
    auto position =
        std::upper_bound(updates_.begin(), updates_.end(), entry, [](const Entry& a, const Entry& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
        });
    updates_.insert(position, std::move(entry));
}

// A null key matches all entries of the target in the given list and its pending counterpart. The
// list must be updates_ or timers_ itself, since its address selects that counterpart.
void Scheduler::markRemoved(std::vector<Entry>& list, const Ref* target, const std::string* key) {
    auto count = entryCount_.find(target);
    if (count == entryCount_.end()) return;
    auto& pending = (&list == &updates_) ? pendingUpdates_ : pendingTimers_;
    for (auto* entries : {&list, &pending}) {
        for (Entry& e : *entries) {
            if (e.target != target || e.removed || (key && e.key != *key)) continue;
            e.removed = true;
            // Drops what the call captured at once; a call in progress runs from its own copy.
            e.callback = nullptr;
            --count->second;
        }
    }
    if (count->second == 0) entryCount_.erase(count);
    if (!walking_) compact();
}

// Changes only the entries that exist now; one registered later starts with the paused flag passed
// for it.
void Scheduler::setPaused(const Ref* target, bool paused) {
    if (!entryCount_.count(target)) return;
    for (auto* entries : {&updates_, &timers_, &pendingUpdates_, &pendingTimers_}) {
        for (Entry& e : *entries) {
            if (e.target == target) e.paused = paused;
        }
    }
}

void Scheduler::runUpdates(float dt) {
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        if (updates_[i].removed || updates_[i].paused) continue;
        RefPtr<Ref> keepAlive(updates_[i].target);
        Callback callback = updates_[i].callback;  // the entry may be removed during the call
        callback(dt);
    }
}

void Scheduler::runTimers(float dt) {
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Entry& timer = timers_[i];
        if (timer.removed || timer.paused) continue;
        timer.elapsed += dt;
        // A timer fires at most once per frame, however large dt is. With an interval of 0.5, an
        // elapsed time of 0.499995 already fires, because adding 0.00001 takes it past 0.5.
        if (timer.elapsed + kTimeEpsilon < timer.interval) continue;
        float sinceLastCall = static_cast<float>(timer.elapsed);
        timer.elapsed = std::max(0.0, timer.elapsed - timer.interval);
        RefPtr<Ref> keepAlive(timer.target);
        Callback callback = timer.callback;
        callback(sinceLastCall);
    }
}

void Scheduler::compact() {
    auto removed = [](const Entry& e) { return e.removed; };
    for (auto* entries : {&updates_, &timers_, &pendingUpdates_, &pendingTimers_}) {
        entries->erase(std::remove_if(entries->begin(), entries->end(), removed), entries->end());
    }
}

void Scheduler::mergePending() {
    std::vector<Entry> updates;
    updates.swap(pendingUpdates_);
    for (Entry& e : updates) insertUpdate(std::move(e));
    std::vector<Entry> timers;
    timers.swap(pendingTimers_);
    for (Entry& e : timers) timers_.push_back(std::move(e));
}

}  // namespace engine
