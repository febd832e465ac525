/*
 * Clears the old screen and its touch delegates first, then calls the given router method.
 */
#include "screens/ScreenExit.h"

#include "engine/input/TouchDispatcher.h"

void leaveScreen(engine::Layer* screen, void (SceneRouter::*open)()) {
    screen->pauseSchedulerAndActions();
    screen->removeAllChildrenWithCleanup(true);
    engine::TouchDispatcher::getInstance()->removeAllDelegates();
    (SceneRouter::get().*open)();
}
