/*
 * Builds a menu item from two text-only sprites, one for the normal and one for the pressed look,
 * and rewrites both in place when the state changes. face() hangs the label under a fixed tag and
 * show() finds it again by that tag, so no pointer to it has to be kept.
 */
#include "ui/PracticeSwitch.h"

#include <string>

#include "data/ShownText.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "mechanics/TalkFonts.h"

namespace {

constexpr engine::Color3B kOnColour{255, 214, 0};
constexpr engine::Color3B kOffColour{255, 255, 255};
constexpr engine::Color3B kPressedColour{200, 200, 200};
constexpr int kTagText = 1;
constexpr float kFontSize = 22.0f;

void paint(engine::Label* label, bool isOn) {
    label->setString(tr("practice.label") + " " + (isOn ? tr("practice.on") : tr("practice.off")));
    label->setColor(isOn ? kOnColour : kOffColour);
}

engine::Sprite* face(bool isOn, bool isPressed) {
    engine::Sprite* sprite = engine::Sprite::create();
    const engine::Size size(PracticeSwitch::kWidth, PracticeSwitch::kHeight);
    sprite->setContentSize(size);
    engine::Label* label = engine::Label::create(
        " ", fontnameEB, kFontSize, size, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    label->setPosition(0.0f, 0.0f);
    paint(label, isOn);
    // Has to follow paint(), which sets the on or off colour.
    if (isPressed) label->setColor(kPressedColour);
    sprite->addChild(label, 0, kTagText);
    return sprite;
}

}  // namespace

engine::MenuItemSprite* PracticeSwitch::create(bool isOn, engine::MenuItemSprite::Callback callback) {
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::create(face(isOn, false), face(isOn, true), std::move(callback));
    item->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    return item;
}

void PracticeSwitch::show(engine::MenuItemSprite* item, bool isOn) {
    for (engine::Sprite* image : {item->getNormalImage(), item->getSelectedImage()}) {
        // An image that is null or has no label under the tag is skipped.
        if (auto* label = dynamic_cast<engine::Label*>(image ? image->getChildByTag(kTagText) : nullptr)) {
            paint(label, isOn);
            // paint() has just overwritten the pressed grey, so the selected image gets it back.
            if (image == item->getSelectedImage()) label->setColor(kPressedColour);
        }
    }
}
