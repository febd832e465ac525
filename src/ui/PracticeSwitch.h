#pragma once

#include "engine/scene/MenuItemSprite.h"

// The button that turns practice on or off, for the stage select (the next stage chosen) and the
// pause popup (the stage played): the practice label and "on" (yellow) or "off". A menu item, so touch,
// mouse, keys and pads reach it as they reach the menu's other buttons.
class PracticeSwitch {
public:
    static constexpr float kWidth = 170.0f;
    static constexpr float kHeight = 48.0f;

    static engine::MenuItemSprite* create(bool isOn, engine::MenuItemSprite::Callback callback);
    // Shows the item made by create() on or off.
    static void show(engine::MenuItemSprite* item, bool isOn);
};
