#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/input/TouchHandler.h"

namespace engine {

class Ref;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Handlers are asked in ascending priority, then in registration order. A claim by a swallowing
// handler hides the touch from the handlers after it. Handlers added or removed during a dispatch
// take effect after it (a removed handler gets no further calls).
class TouchDispatcher {
public:
    static constexpr int kMenuPriority = -128;

    static TouchDispatcher* getInstance();

    // `owner` (optional) is retained while one of its calls runs, so a handler may remove itself.
    // Registering a handler that is already registered changes nothing.
    void addTargetedDelegate(TouchHandler* handler, int priority, bool swallowsTouches, Ref* owner = nullptr);
    void removeDelegate(TouchHandler* handler);
    void removeAllDelegates();
    bool isRegistered(const TouchHandler* handler) const;
    // The lowest priority of the registered handlers (the first asked), or `none` when there are none.
    int lowestPriority(int none) const;
    // The first registered handler, in asking order, that `accepts`; nullptr when none does.
    TouchHandler* firstHandler(const std::function<bool(TouchHandler*)>& accepts) const;

    // Called by the platform layer once per touch event.
    void dispatch(TouchPhase phase, const Touch& touch);
    // Ends every touch still held (the window lost focus): each claimant gets a cancel.
    void cancelAllTouches();

private:
    struct Entry {
        TouchHandler* handler;
        int priority;
        bool swallows;
        Ref* owner;
        unsigned long order;
        bool removed = false;
    };
    struct Pending {
        bool add;
        Entry entry;
    };
    void dispatchBegan(const Touch& touch);
    void dispatchToClaimants(TouchPhase phase, const Touch& touch);
    void applyPending();
    void insertSorted(const Entry& entry);
    void eraseEntries(const TouchHandler* handler);
    void dropClaims(const TouchHandler* handler);
    bool holdsClaim(int touchId, const TouchHandler* handler) const;
    Ref* ownerOf(const TouchHandler* handler) const;

    std::vector<Entry> entries_;
    std::vector<Pending> pending_;
    std::map<int, std::vector<TouchHandler*>> claims_;  // touch id → handlers that claimed it
    std::map<int, Touch> held_;
    unsigned long nextOrder_ = 0;
    int depth_ = 0;
};

}  // namespace engine
