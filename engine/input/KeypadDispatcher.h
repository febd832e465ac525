#pragma once

#include <vector>

#include "engine/input/KeypadHandler.h"

namespace engine {

class Ref;

// The back key goes to every registered handler in registration order. Layers register while they
// are in the running scene with the keypad enabled. Changes during a dispatch take effect after it.
class KeypadDispatcher {
public:
    static KeypadDispatcher* getInstance();

    void addDelegate(KeypadHandler* handler, Ref* owner = nullptr);
    void removeDelegate(KeypadHandler* handler);
    void removeAllDelegates();
    bool isRegistered(const KeypadHandler* handler) const;
    void dispatchBackKey();

private:
    struct Entry {
        KeypadHandler* handler;
        Ref* owner;
        bool removed = false;
    };
    void applyPending();

    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    int depth_ = 0;
};

}  // namespace engine
