#pragma once

#include "app/ChangeScene.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"

// How a full screen leaves for screen T: its own updates and actions stop, its node tree goes (a
// blank background is all that shows for the one frame of the change), every touch handler is
// dropped so that no touch reaches the old scene, and the transitional scene takes over. The screen
// itself is destroyed with its scene.
template <class T>
void leaveScreenFor(engine::Layer* screen) {
    screen->pauseSchedulerAndActions();
    screen->removeAllChildrenWithCleanup(true);
    engine::TouchDispatcher::getInstance()->removeAllDelegates();
    ChangeScene<T>::go();
}
