#pragma once

#include "engine/scene/Layer.h"
#include "ui/SceneRouter.h"

// How a full screen leaves for another: its own updates and actions stop, its node tree goes (a blank
// background is all that shows for the one frame of the change), every touch handler is dropped so
// that no touch reaches the old scene, and `open` asks the router for the next screen. The screen
// itself is destroyed with its scene.
void leaveScreen(engine::Layer* screen, void (SceneRouter::*open)());
