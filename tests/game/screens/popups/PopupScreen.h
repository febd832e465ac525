#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "support/HeadlessEngine.h"

namespace engine {
class Layer;
class Node;
}  // namespace engine

// A bare screen for a popup, headless with the real assets and a fresh data folder, as a title
// screen would hold it; and the progress and settings of a fresh install.
class PopupScreen {
public:
    PopupScreen();
    ~PopupScreen();

    engine::Layer& screen() const { return *screen_; }
    void frames(int count = 1) { engine_.stepFrames(count); }
    // A tap on the centre of `node` as the player sees it, and the two frames it takes.
    void tapCentreOf(const engine::Node* node);
    void tap(engine::Vec2 location);

private:
    support::HeadlessEngine engine_{support::HeadlessEngine::Drawing::None};
    engine::Layer* screen_ = nullptr;
};

// The text of the first label under `node`, depth first; "" when there is none.
std::string labelTextIn(const engine::Node* node);
// Whether the sprite-frame cache knows the frame (its sheet is loaded).
bool frameLoaded(const char* frameName);
