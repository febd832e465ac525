#pragma once

#include <algorithm>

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

// A popup's menu answers before every menu already on screen, the popups under it included, so the
// topmost popup takes the touches where buttons overlap.
inline void putMenuOnTop(engine::Menu* menu) {
    constexpr int kMenuPriority = engine::TouchDispatcher::kMenuPriority;
    int lowest = engine::TouchDispatcher::getInstance()->lowestPriority(kMenuPriority);
    menu->setTouchPriority(std::min(lowest, kMenuPriority) - 1);
}
