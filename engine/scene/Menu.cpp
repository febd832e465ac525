#include "engine/scene/Menu.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/MenuItemSprite.h"

namespace engine {

namespace {

bool isShownWithAncestors(const Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool containsTouch(const Node& node, Vec2 location) {
    Size size = node.getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(node.convertToNodeSpace(location));
}

}  // namespace

Menu* Menu::create() {
    return createWithItems({});
}

Menu* Menu::createWithItems(const std::vector<MenuItemSprite*>& items) {
    auto* menu = new Menu();
    menu->init();
    for (MenuItemSprite* item : items) menu->addChild(item);
    menu->autorelease();
    return menu;
}

Menu::~Menu() {
    // A menu is normally unregistered when it leaves the scene; this covers a tree torn down without it.
    TouchDispatcher* dispatcher = TouchDispatcher::getInstance();
    if (dispatcher->isRegistered(this)) dispatcher->removeDelegate(this);
}

void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) releaseTrackedItem();
}

void Menu::setTouchPriority(int priority) {
    touchPriority_ = priority;
    TouchDispatcher* dispatcher = TouchDispatcher::getInstance();
    if (!dispatcher->isRegistered(this)) return;
    dispatcher->removeDelegate(this);
    dispatcher->addTargetedDelegate(this, touchPriority_, true, this);
}

void Menu::onEnter() {
    Node::onEnter();
    TouchDispatcher::getInstance()->addTargetedDelegate(this, touchPriority_, true, this);
}

void Menu::onExit() {
    TouchDispatcher::getInstance()->removeDelegate(this);
    releaseTrackedItem();
    Node::onExit();
}

MenuItemSprite* Menu::itemAt(Vec2 location) const {
    const std::vector<Node*>& children = getChildren();
    // Later children draw on top, so they are asked first.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        auto* item = dynamic_cast<MenuItemSprite*>(*child);
        if (item && item->isVisible() && item->isEnabled() && containsTouch(*item, location)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(const Touch& touch) {
    if (!enabled_ || tracked_ || !isRunning() || !isShownWithAncestors(this)) return false;
    MenuItemSprite* item = itemAt(touch.location);
    if (!item) return false;
    tracked_ = item;
    trackedTouch_ = touch.id;
    item->selected();
    return true;
}

void Menu::onTouchMoved(const Touch& touch) {
    if (!tracked_ || touch.id != trackedTouch_) return;
    if (itemAt(touch.location) == tracked_.get()) {
        tracked_->selected();
    } else {
        tracked_->unselected();
    }
}

void Menu::onTouchEnded(const Touch& touch) {
    if (!tracked_ || touch.id != trackedTouch_) return;
    RefPtr<MenuItemSprite> item = tracked_;
    releaseTrackedItem();
    if (enabled_ && itemAt(touch.location) == item.get() && isShownWithAncestors(this)) item->activate();
}

void Menu::onTouchCancelled(const Touch& touch) {
    if (touch.id == trackedTouch_) releaseTrackedItem();
}

void Menu::releaseTrackedItem() {
    if (tracked_) tracked_->unselected();
    tracked_.reset();
}

}  // namespace engine
