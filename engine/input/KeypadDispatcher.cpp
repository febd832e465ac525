/*
 * Keeps the list of back-key handlers and calls them in turn. While depth_ is above zero the list
 * is never resized: additions go to added_ and removals only set a flag. The outermost
 * dispatchBackKey() then lets applyPending() bring entries_ up to date.
 */
#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

KeypadDispatcher* KeypadDispatcher::getInstance() {
    static KeypadDispatcher instance;
    return &instance;
}

void KeypadDispatcher::addDelegate(KeypadHandler* handler, Ref* owner) {
    if (!handler || isRegistered(handler)) return;
    if (depth_ > 0) {
        added_.push_back({handler, owner});
    } else {
        entries_.push_back({handler, owner});
    }
}

void KeypadDispatcher::removeDelegate(KeypadHandler* handler) {
    // A handler still waiting in added_ has not been called yet, so it can be dropped at once even
    // during a dispatch.
    std::erase_if(added_, [handler](const Entry& entry) { return entry.handler == handler; });
    if (depth_ > 0) {
        for (Entry& entry : entries_) {
            if (entry.handler == handler) entry.removed = true;
        }
    } else {
        std::erase_if(entries_, [handler](const Entry& entry) { return entry.handler == handler; });
    }
}

void KeypadDispatcher::removeAllDelegates() {
    added_.clear();
    if (depth_ > 0) {
        for (Entry& entry : entries_) entry.removed = true;
    } else {
        entries_.clear();
    }
}

bool KeypadDispatcher::isRegistered(const KeypadHandler* handler) const {
    // An entry flagged as removed counts as unregistered, so a handler can be removed and added
    // again within one dispatch; it then moves to the end of the order.
    auto same = [handler](const Entry& entry) { return entry.handler == handler && !entry.removed; };
    return std::any_of(entries_.begin(), entries_.end(), same) ||
           std::any_of(added_.begin(), added_.end(), same);
}

void KeypadDispatcher::dispatchBackKey() {
    ++depth_;
    // Additions wait in added_ until the dispatch is over, so entries_ keeps its size.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry entry = entries_[i];
        if (entry.removed) continue;
        // Holds the owner through the call, since the handler may release the last other reference
        // to it.
        RefPtr<Ref> keepAlive(entry.owner);
        entry.handler->keyBackClicked();
    }
    // A nested dispatch leaves the lists alone, because the outer loop is still indexing entries_.
    if (--depth_ == 0) applyPending();
}

void KeypadDispatcher::applyPending() {
    std::erase_if(entries_, [](const Entry& entry) { return entry.removed; });
    entries_.insert(entries_.end(), added_.begin(), added_.end());
    added_.clear();
}

}  // namespace engine
