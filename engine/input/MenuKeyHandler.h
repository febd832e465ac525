#pragma once

#include "engine/input/MenuCommand.h"

namespace engine {

// A touch handler that also answers menu keys. The keys go to the first handler, in the touch
// dispatcher's asking order, that takes keys now (menuWithKeyFocus); where none does, a key acts as
// its touch.
class MenuKeyHandler {
public:
    virtual ~MenuKeyHandler() = default;
    virtual bool takesMenuKeys() const = 0;
    // False when the command means nothing here (a back with no cancel button: the back key's turn).
    virtual bool onMenuCommand(MenuCommand command) = 0;
    // A screen that keeps its keys for itself may still answer a press key that is no touch of its
    // own (Return, the pad's Y): the run's auto button.
    virtual bool takesPlainPress() const { return false; }
    virtual void onPlainPress() {}
    // Asked first with the keyboard key (SDL scancode) of every key that goes down, bound or not: a
    // screen waiting for a key to bind takes it whatever it means (true), the others leave it.
    virtual bool onAnyKey(int /*keyCode*/) { return false; }
};

// The handler the next menu key goes to, or nullptr.
MenuKeyHandler* menuWithKeyFocus();
// The handler a press key with no touch goes to where no menu takes keys, or nullptr.
MenuKeyHandler* menuWithPlainPress();

}  // namespace engine
