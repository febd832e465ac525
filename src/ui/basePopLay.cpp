#include "ui/basePopLay.h"

#include "data/LanguagePictures.h"
#include "engine/action/ScaleTo.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/NineSliceSprite.h"
#include "mechanics/TalkFonts.h"
#include "ui/MenuTouches.h"

namespace {

constexpr engine::Color4B kDim{0, 0, 0, 150};
constexpr engine::Vec2 kScreenCentre{480.0f, 320.0f};
constexpr engine::Rect kPanelCapInsets{16.0f, 16.0f, 51.0f, 51.0f};
constexpr float kPanelBorder = 10.0f;   // the inner panel lies 10 px inside the outer one
constexpr float kButtonMargin = 20.0f;  // buttons stand 20 px above the panel's bottom edge
constexpr float kTextInset = 10.0f;     // the text box ends 10 px short of the inner panel's right and top
constexpr float kTextSize = 28.0f;      // pixels
constexpr float kSmallestTextSize = 18.0f;
constexpr float kOpeningScale = 0.2f;
constexpr float kOpeningSeconds = 0.05f;

engine::Sprite* imageSprite(const std::string& path) {
    return engine::Sprite::create(path);
}

// A nine-slice panel of `size`; a bare node of that size when the picture cannot be read, so the
// text still shows.
engine::Node* panel(const char* path, engine::Size size) {
    engine::Node* node = engine::NineSliceSprite::create(path, kPanelCapInsets);
    if (!node) node = engine::Node::create();
    node->setContentSize(size);
    return node;
}

float wrappedHeight(const std::string& text, float width, float size) {
    return engine::Label::create(text, reguFont, size, engine::Size(width, 0.0f),
                                 engine::TextHAlignment::Center)
        ->getContentSize()
        .height;
}

// kTextSize, or the largest whole size down to kSmallestTextSize at which the wrapped lines fit the
// box: a long translation, or a stage's number of two digits, is set smaller rather than cut off.
float fittedTextSize(const std::string& text, engine::Size box) {
    float size = kTextSize;
    while (size > kSmallestTextSize && wrappedHeight(text, box.width, size) > box.height) size -= 1.0f;
    return size;
}

}  // namespace

basePopLay::basePopLay(const std::string& text, float width, float height)
    : message(engine::String::create(text)), popWidth(width), popHeight(height) {}

basePopLay* basePopLay::create(const std::string& message, float width, float height) {
    engine::RefPtr<basePopLay> popup = engine::adoptRef(new basePopLay(message, width, height));
    if (!popup->loadINI()) return nullptr;
    return popup.handToPool();
}

bool basePopLay::loadINI() {
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    if (!initWithColor(kDim, screen.width, screen.height)) return false;
    createButtonImages();
    const float w = popWidth;
    const float h = popHeight;

    engine::Node* outer = panel("images/popup/img_popup_0.png", engine::Size(w, h));
    outer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    outer->setPosition(kScreenCentre);
    addChild(outer);

    const float buttonHeight = btn1Normal->getContentSize().height;
    const float innerW = w - 2 * kPanelBorder;
    const float innerH = h - kPanelBorder - kButtonMargin - buttonHeight - kButtonMargin;
    engine::Node* inner = panel("images/popup/img_popup_1.png", engine::Size(innerW, innerH));
    inner->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    inner->setPosition(kPanelBorder, h - kPanelBorder);
    outer->addChild(inner);

    const float left = kScreenCentre.x - w / 2;
    const float buttonY = kScreenCentre.y - h / 2 + kButtonMargin;
    btn1Pos = engine::Vec2(left + w / 4, buttonY);
    btn2Pos = engine::Vec2(left + 3 * w / 4, buttonY);
    btn3Pos = engine::Vec2(left + w / 2, buttonY);

    const engine::Size textBox(innerW - kTextInset, innerH - kTextInset);
    engine::Label* text =
        engine::Label::create(message->getString(), reguFont, fittedTextSize(message->getString(), textBox),
                              textBox, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    text->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    text->setPosition(0.0f, 0.0f);
    text->setColor(engine::Color3B{0, 0, 0});
    inner->addChild(text);
    return true;
}

void basePopLay::createButtonImages() {
    btn1Normal = imageSprite(localImage("images/popup/img_title_bt1_0.png"));
    btn1Pressed = imageSprite(localImage("images/popup/img_title_bt1_1.png"));
    btn2Normal = imageSprite(localImage("images/popup/img_title_bt0_0.png"));
    btn2Pressed = imageSprite(localImage("images/popup/img_title_bt0_1.png"));
    btn3Normal = imageSprite(localImage("images/popup/img_title_bt1_0.png"));
    btn3Pressed = imageSprite(localImage("images/popup/img_title_bt1_1.png"));
}

engine::MenuItemSprite* basePopLay::makeItem(engine::Sprite* normal, engine::Sprite* pressed,
                                             engine::Vec2 position, Callback callback) {
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, pressed, std::move(callback));
    item->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    item->setPosition(position);
    return item;
}

void basePopLay::openOn(engine::Node* screen, const std::vector<engine::MenuItemSprite*>& items) {
    engine::Menu* menu = engine::Menu::createWithItems(items);
    menu->setPosition(0.0f, 0.0f);
    // Back and the first focus are the cancel button, or the one button of a message.
    if (items.size() == 1 || items.size() == 2) {
        menu->setBackItem(items.back());
        menu->setFocusedItem(items.back());
    }
    putMenuOnTop(menu);
    addChild(menu);
    screen->addChild(this, kZOrder, kTag);
    // The whole-screen layer springs open about the screen centre, as a panel popping open does.
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setPosition(kScreenCentre);
    setScale(kOpeningScale);
    runAction(engine::ScaleTo::create(kOpeningSeconds, 1.0f));
}
