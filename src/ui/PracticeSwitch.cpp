#include "ui/PracticeSwitch.h"

#include "engine/scene/Label.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "mechanics/TalkFonts.h"

namespace {

constexpr const char* kText = "연습 practice";
constexpr engine::Color4F kOffColour{0.27f, 0.27f, 0.27f, 0.9f};
constexpr engine::Color4F kOnColour{0.78f, 0.16f, 0.16f, 0.95f};
constexpr engine::Color4F kPressedColour{0.47f, 0.08f, 0.08f, 0.95f};
constexpr int kTagFace = 1;
constexpr float kFontSize = 22.0f;

void paint(engine::DrawNode* back, engine::Color4F colour) {
    const float w = PracticeSwitch::kWidth;
    const float h = PracticeSwitch::kHeight;
    back->clear();
    back->drawPolygon({{0, 0}, {w, 0}, {w, h}, {0, h}}, colour, 0.0f, colour);
}

engine::Sprite* face(engine::Color4F colour) {
    engine::Sprite* sprite = engine::Sprite::create();
    const engine::Size size(PracticeSwitch::kWidth, PracticeSwitch::kHeight);
    sprite->setContentSize(size);
    engine::DrawNode* back = engine::DrawNode::create();
    paint(back, colour);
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
    if (auto* back = dynamic_cast<engine::DrawNode*>(item->getNormalImage()->getChildByTag(kTagFace))) {
        paint(back, isOn ? kOnColour : kOffColour);
    }
}
