/*
 * Finds the handler for a menu key by searching the touch dispatcher's entries in asking order.
 * Both searches share firstKeyHandler() and differ only in the question they ask.
 */
#include "engine/input/MenuKeyHandler.h"

#include "engine/input/TouchDispatcher.h"

namespace engine {

namespace {
template <typename Takes>
MenuKeyHandler* firstKeyHandler(Takes takes) {
    TouchHandler* found = TouchDispatcher::getInstance()->firstHandler([&takes](TouchHandler* handler) {
        // A cast across to a sibling interface; touch handlers that do not answer menu keys give
        // nullptr and are passed over.
        auto* keys = dynamic_cast<MenuKeyHandler*>(handler);
        return keys && takes(*keys);
    });
    return dynamic_cast<MenuKeyHandler*>(found);
}
}  // namespace

MenuKeyHandler* menuWithKeyFocus() {
    return firstKeyHandler([](const MenuKeyHandler& keys) { return keys.takesMenuKeys(); });
}

MenuKeyHandler* menuWithPlainPress() {
    return firstKeyHandler([](const MenuKeyHandler& keys) { return keys.takesPlainPress(); });
}

}  // namespace engine
