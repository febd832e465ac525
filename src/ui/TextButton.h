#pragma once

#include <string>

#include "engine/scene/MenuItemSprite.h"

// A button framed as the message popup's panel, with a text on it: the settings screen's switches
// and choices, and the entries to it on the options and pause popups. A menu item, so touch, mouse,
// keys and pads reach it as they reach the menu's other buttons. A text too long for the button is
// drawn smaller, down to a floor (the overflow test keeps every catalogue text above it).
class TextButton {
public:
    static constexpr float kTextSize = 22.0f;
    static constexpr float kSmallestTextSize = 14.0f;
    static constexpr float kMargin = 12.0f;  // each side, between the frame and the text

    static engine::MenuItemSprite* create(const std::string& text, engine::Size size,
                                          engine::MenuItemSprite::Callback callback);
    // Shows `text` on the item made by create(), in `colour` (the pressed look stays darker).
    static void show(engine::MenuItemSprite* item, const std::string& text,
                     engine::Color3B colour = kTextColour);
    // The size `text` is drawn in on a button of width `width`.
    static float fittedTextSize(const std::string& text, float width);

    static constexpr engine::Color3B kTextColour{84, 48, 20};  // the popups' dark brown
    static constexpr engine::Color3B kWarningColour{210, 40, 30};
};
