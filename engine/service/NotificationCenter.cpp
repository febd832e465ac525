/*
 * Keeps one list of observers and calls those whose name matches a post. Callbacks may add or
 * remove observers and post again, so removal only marks an entry while postDepth_ is above zero.
 * Marked entries are erased once the outermost post ends, which keeps the positions used by
 * running loops valid.
 */
#include "engine/service/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter instance;
    return &instance;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Callback callback) {
    // Marked entries do not count as known, so a target removed during a post can register again
    // within that same post.
    bool known = std::any_of(observers_.begin(), observers_.end(), [&](const Observer& observer) {
        return !observer.removed && observer.target == target && observer.name == name;
    });
    // An empty callback is dropped here, because calling it during a post would throw.
    if (known || !callback) return;
    observers_.push_back({target, name, std::move(callback)});
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    removeMatching(
        [&](const Observer& observer) { return observer.target == target && observer.name == name; });
}

int NotificationCenter::removeAllObservers(const void* target) {
    return removeMatching([target](const Observer& observer) { return observer.target == target; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    ++postDepth_;
    // Observers added during the post sit beyond `count` and wait for the next post.
    const std::size_t count = observers_.size();
    // Goes by index because a callback may add an observer and reallocate the vector, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        if (observers_[i].removed || observers_[i].name != name) continue;
        // A copy: the call may add observers and move the stored one.
        Callback callback = observers_[i].callback;
        callback(object);
    }
    // A nested post brings the depth from 2 to 1 and erases nothing, as the outer loop still
    // relies on its index and count.
    if (--postDepth_ == 0) {
        std::erase_if(observers_, [](const Observer& observer) { return observer.removed; });
    }
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<std::size_t>(
        std::count_if(observers_.begin(), observers_.end(),
                      [&](const Observer& o) { return !o.removed && o.name == name; }));
}

int NotificationCenter::removeMatching(const std::function<bool(const Observer&)>& matches) {
    int removed = 0;
    for (Observer& observer : observers_) {
        // Skipping marked entries keeps the returned count right when the same observer is removed
        // twice during one post.
        if (observer.removed || !matches(observer)) continue;
        observer.removed = true;
        ++removed;
    }
    if (postDepth_ == 0) {
        std::erase_if(observers_, [](const Observer& observer) { return observer.removed; });
    }
    return removed;
}

}  // namespace engine
