#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/String.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace engine {
class MenuItemSprite;
class Node;
class Ref;
}  // namespace engine

// The message popup: the screen dimmed, a framed panel of any size with a centred text, and the
// images and places of up to three buttons. It builds no buttons itself: its user makes menu items
// from the prepared images (`makeItem`) with its own handlers and opens the popup with them
// (`openOn`). The first and third buttons confirm, the second cancels.
//
// The popup registers for no touch: touches that miss its buttons reach the screen below, which
// takes its own menu off the touch dispatcher while the popup is open.
class basePopLay : public engine::LayerColor {
public:
    using Callback = std::function<void(engine::Ref* sender)>;

    static constexpr int kTag = 1000;  // under this tag every user adds the popup to its screen
    static constexpr int kZOrder = 100;
    // The size of every message popup the game opens (the quit question, the notices).
    static constexpr float kMessageWidth = 400.0f;
    static constexpr float kMessageHeight = 250.0f;

    // `width` × `height`: the outer panel in design pixels; the panel never grows with the text, a text
    // too long for it is set smaller (down to 18 px) to fit.
    static basePopLay* create(const std::string& message, float width, float height);
    bool loadINI();

    // A button of two prepared images, standing on its bottom centre at `position`.
    static engine::MenuItemSprite* makeItem(engine::Sprite* normal, engine::Sprite* pressed,
                                            engine::Vec2 position, Callback callback);
    // Puts the items into a new menu on the popup, adds the popup to `screen` at z 100 with tag 1000
    // and lets it spring open (scale 0.2 → 1 in 0.05 s). The keys' back and first focus are the
    // cancel button (the second of two), or the only button of a message.
    void openOn(engine::Node* screen, const std::vector<engine::MenuItemSprite*>& items);

    engine::RefPtr<engine::String> message;  // read only while the popup is built
    float popWidth = 0.0f;
    float popHeight = 0.0f;
    // Held here until a user puts them into its menu items, which then own them too.
    engine::RefPtr<engine::Sprite> btn1Normal;
    engine::RefPtr<engine::Sprite> btn1Pressed;
    engine::RefPtr<engine::Sprite> btn2Normal;
    engine::RefPtr<engine::Sprite> btn2Pressed;
    engine::RefPtr<engine::Sprite> btn3Normal;
    engine::RefPtr<engine::Sprite> btn3Pressed;
    // Screen points for items anchored at their bottom centre.
    engine::Vec2 btn1Pos;
    engine::Vec2 btn2Pos;
    engine::Vec2 btn3Pos;

private:
    basePopLay(const std::string& text, float width, float height);
    void createButtonImages();
};
