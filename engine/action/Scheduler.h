#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class ActionManager;
class Ref;

// Per-frame calls. One frame: first the action manager advances, then the per-frame updates run in
// ascending priority (registration order within a priority), then the interval timers in
// registration order. Calls registered during a frame's walk first run in the next frame; calls
// removed during it are not made after their removal. A target is retained while its call runs.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;

    explicit Scheduler(ActionManager* actionManager) : actionManager_(actionManager) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One update per target; registering again replaces the priority and the call.
    void scheduleUpdate(Ref* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(const Ref* target);
    bool isUpdateScheduled(const Ref* target) const;
    // A repeating call every `interval` seconds (0: every frame), one per (target, key).
    void schedule(Ref* target, const std::string& key, float interval, bool paused, Callback callback);
    void unschedule(const Ref* target, const std::string& key);
    void unscheduleAllForTarget(const Ref* target);

    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);

    // Advances one frame by dt seconds.
    void update(float dt);

private:
    struct Entry {
        Ref* target = nullptr;  // borrowed: a target unschedules itself before it goes
        Callback callback;
        int priority = 0;
        std::uint64_t order = 0;
        std::string key;  // empty for the per-frame update
        double interval = 0.0;
        double elapsed = 0.0;
        bool paused = false;
        bool removed = false;
    };

    std::vector<Entry>& listFor(bool isUpdate) { return isUpdate ? updates_ : timers_; }
    void add(Entry entry, bool isUpdate);
    void insertUpdate(Entry entry);
    void markRemoved(std::vector<Entry>& list, const Ref* target, const std::string* key);
    void setPaused(const Ref* target, bool paused);
    void runUpdates(float dt);
    void runTimers(float dt);
    void compact();
    void mergePending();

    ActionManager* actionManager_;  // borrowed
    std::vector<Entry> updates_;    // sorted by (priority, order)
    std::vector<Entry> timers_;     // registration order
    std::vector<Entry> pendingUpdates_;
    std::vector<Entry> pendingTimers_;
    std::unordered_map<const Ref*, int> entryCount_;  // live entries per target, to skip idle targets
    std::uint64_t nextOrder_ = 0;
    bool walking_ = false;
};

}  // namespace engine
