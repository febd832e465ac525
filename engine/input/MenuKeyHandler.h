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
};

// The handler the next menu key goes to, or nullptr.
MenuKeyHandler* menuWithKeyFocus();

}  // namespace engine
