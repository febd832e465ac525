#include "engine/input/MenuKeyHandler.h"

#include "engine/input/TouchDispatcher.h"

namespace engine {

MenuKeyHandler* menuWithKeyFocus() {
    TouchHandler* found = TouchDispatcher::getInstance()->firstHandler([](TouchHandler* handler) {
        auto* keys = dynamic_cast<MenuKeyHandler*>(handler);
        return keys && keys->takesMenuKeys();
    });
    return dynamic_cast<MenuKeyHandler*>(found);
}

}  // namespace engine
