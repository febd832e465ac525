#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Observers by name; a post calls them synchronously, in registration order. Observers removed
// during a post are not called after their removal; observers added during a post wait for the next.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    // `target` identifies the observer for removal; it is not retained. Adding the same
    // target for the same name twice keeps the first registration.
    void addObserver(const void* target, const std::string& name, Callback callback);
    void removeObserver(const void* target, const std::string& name);
    // Removes every observer of the target; returns how many went.
    int removeAllObservers(const void* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    std::size_t observerCount(const std::string& name) const;

private:
    struct Observer {
        const void* target;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    // Marks the observers that match; they go from the list once no post is running.
    int removeMatching(const std::function<bool(const Observer&)>& matches);

    std::vector<Observer> observers_;
    int postDepth_ = 0;
};

}  // namespace engine
