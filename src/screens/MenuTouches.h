#pragma once

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Menu.h"

// While a popup lies over a screen, the screen's menu is taken off the touch dispatcher (its buttons
// stop answering) and put back at the menu priority, swallowing, when the popup has gone.
inline void detachMenuTouches(engine::Menu* menu) {
    engine::TouchDispatcher::getInstance()->removeDelegate(menu);
}

inline void reattachMenuTouches(engine::Menu* menu) {
    engine::TouchDispatcher::getInstance()->addTargetedDelegate(menu, engine::TouchDispatcher::kMenuPriority,
                                                                true, menu);
}
