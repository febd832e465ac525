#include "ui/PracticeSwitch.h"

#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "mechanics/TalkFonts.h"

namespace {

constexpr const char* kText = "연습 practice";
constexpr engine::Color4B kOffColour{70, 70, 70, 220};
constexpr engine::Color4B kOnColour{200, 40, 40, 235};
constexpr engine::Color4B kPressedColour{120, 20, 20, 235};
constexpr int kTagFace = 1;
constexpr float kFontSize = 22.0f;

engine::Sprite* face(engine::Color4B colour) {
    engine::Sprite* sprite = engine::Sprite::create();
    const engine::Size size(PracticeSwitch::kWidth, PracticeSwitch::kHeight);
    sprite->setContentSize(size);
    engine::LayerColor* back = engine::LayerColor::create(colour, size.width, size.height);
    sprite->addChild(back, 0, kTagFace);
    engine::Label* label = engine::Label::create(
        kText, fontnameB, kFontSize, size, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    label->setPosition(0.0f, 0.0f);
    label->setColor(engine::Color3B{255, 255, 255});
    sprite->addChild(label, 1);
    return sprite;
}

}  // namespace

engine::MenuItemSprite* PracticeSwitch::create(bool isOn, engine::MenuItemSprite::Callback callback) {
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(face(isOn ? kOnColour : kOffColour),
                                                                  face(kPressedColour), std::move(callback));
    item->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    return item;
}

void PracticeSwitch::show(engine::MenuItemSprite* item, bool isOn) {
    const engine::Color4B colour = isOn ? kOnColour : kOffColour;
    if (auto* back = dynamic_cast<engine::LayerColor*>(item->getNormalImage()->getChildByTag(kTagFace))) {
        back->setColor(engine::Color3B{colour.r, colour.g, colour.b});
        back->setOpacity(colour.a);
    }
}
