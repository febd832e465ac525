/*
 * Builds a button out of up to three child sprites and keeps one of them visible. Changes to the
 * enabled and selected flags end in showState, which works out visibility from both. The sprites
 * must be stored before init runs, because init takes the size from the normal one and adopts them
 * all.
 */
#include "engine/scene/MenuItemSprite.h"

#include "engine/scene/Sprite.h"

namespace engine {

namespace {

constexpr Vec2 kCentreAnchor(0.5f, 0.5f);

Sprite* spriteOrNothing(const std::string& frameName) {
    return frameName.empty() ? nullptr : Sprite::createWithSpriteFrameName(frameName);
}

}  // namespace

MenuItemSprite* MenuItemSprite::create(Sprite* normal, Sprite* pressed, Sprite* disabled, Callback callback) {
    auto* item = new MenuItemSprite();
    // init and showState use normal_ without a null check, so a missing one is replaced here.
    item->normal_ = normal ? normal : Sprite::create();
    item->pressed_ = pressed;
    item->disabled_ = disabled;
    item->callback_ = std::move(callback);
    item->init();
    item->autorelease();
    return item;
}

MenuItemSprite* MenuItemSprite::createWithFrameNames(const std::string& normal, const std::string& pressed,
                                                     const std::string& disabled, Callback callback) {
    return create(spriteOrNothing(normal), spriteOrNothing(pressed), spriteOrNothing(disabled),
                  std::move(callback));
}

MenuItemSprite::~MenuItemSprite() = default;

bool MenuItemSprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(kCentreAnchor);
    setContentSize(normal_->getContentSize());
    adoptImage(normal_.get());
    adoptImage(pressed_.get());
    adoptImage(disabled_.get());
    showState();
    return true;
}

// The images fill the item from its bottom left corner, whatever their own settings were.
void MenuItemSprite::adoptImage(Sprite* image) {
    if (!image) return;
    // addChild refuses a node that has a parent, so the sprite is detached first; skipping
    // clean-up keeps its actions.
    image->removeFromParentAndCleanup(false);
    image->setAnchorPoint(Vec2());
    image->setPosition(Vec2());
    addChild(image);
}

void MenuItemSprite::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Without this, a button disabled while held would look pressed again once enabled.
    if (!enabled) selected_ = false;
    showState();
}

void MenuItemSprite::selected() {
    if (!enabled_) return;
    selected_ = true;
    showState();
}

void MenuItemSprite::unselected() {
    selected_ = false;
    showState();
}

void MenuItemSprite::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItemSprite> keepAlive(this);  // the call-back may remove the item
    // A copy is run, so the call-back may call setCallback without destroying the function being
    // executed.
    Callback callback = callback_;
    callback(this);
}

void MenuItemSprite::showState() {
    Sprite* shown = normal_.get();
    if (!enabled_ && disabled_) shown = disabled_.get();
    if (enabled_ && selected_ && pressed_) shown = pressed_.get();
    // The test is by pointer, so one sprite serving two states is shown in both.
    for (Sprite* image : {normal_.get(), pressed_.get(), disabled_.get()}) {
        if (image) image->setVisible(image == shown);
    }
}

}  // namespace engine
