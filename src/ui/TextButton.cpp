/*
 * Builds a menu item from two framed faces, normal and pressed, and writes a text on both.
 * create() makes the faces with a blank label each and lets show() fill them in, so later changes
 * of text or colour take the same path. show() finds the labels by their tag and sets them in the
 * size that fittedTextSize() measures.
 */
#include "ui/TextButton.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "mechanics/TalkFonts.h"

namespace {

constexpr const char* kFrame = "images/popup/img_popup_0.png";
constexpr engine::Rect kFrameInsets{16.0f, 16.0f, 51.0f, 51.0f};
constexpr engine::Color3B kPressedFrame{205, 190, 170};
constexpr int kTagText = 1;

// The label's box is the whole face, so centring it both ways centres the text on the frame; z 1
// keeps it above the frame.
engine::Sprite* face(engine::Size size, bool isPressed) {
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setContentSize(size);
    engine::NineSliceSprite* frame = engine::NineSliceSprite::create(kFrame, kFrameInsets);
    frame->setPreferredSize(size);
    frame->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    if (isPressed) frame->setColor(kPressedFrame);
    sprite->addChild(frame);
    engine::Label* label =
        engine::Label::create(" ", fontnameEB, TextButton::kTextSize, size, engine::TextHAlignment::Center,
                              engine::TextVAlignment::Center);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    sprite->addChild(label, 1, kTagText);
    return sprite;
}

}  // namespace

engine::MenuItemSprite* TextButton::create(const std::string& text, engine::Size size,
                                           engine::MenuItemSprite::Callback callback) {
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::create(face(size, false), face(size, true), std::move(callback));
    item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    show(item, text);
    return item;
}

void TextButton::show(engine::MenuItemSprite* item, const std::string& text, engine::Color3B colour) {
    const float size = fittedTextSize(text, item->getContentSize().width);
    for (engine::Sprite* image : {item->getNormalImage(), item->getSelectedImage()}) {
        // An item without such labels, or with an image missing, is passed over.
        auto* label = dynamic_cast<engine::Label*>(image ? image->getChildByTag(kTagText) : nullptr);
        if (!label) continue;
        label->setFontSize(size);
        label->setString(text);
        label->setColor(colour);
    }
}

// Measures the text at full size without a wrapping box, then scales by the room left between the
// margins. On a button 140 wide the room is 116: a text 145 wide gets 22 * 116 / 145 = 17.6,
// floored to 17.
float TextButton::fittedTextSize(const std::string& text, float width) {
    const float room = width - 2.0f * kMargin;
    engine::Label* natural = engine::Label::create(text, fontnameEB, kTextSize);
    const float wide = natural->getContentSize().width;
    if (wide <= room) return kTextSize;
    return std::max(kSmallestTextSize, std::floor(kTextSize * room / wide));
}
