/*
 * Turns touches and key commands into button presses, both through activateIfAnswering. A touch is
 * tracked by item and id from onTouchBegan until it ends, is cancelled, or the menu is disabled or
 * leaves the scene; releaseTrackedItem serves all these ways out. Keys work on a separate focused
 * item that getFocusedItem picks when asked. The stored items are counted references, so one
 * removed from the menu stays valid, and canFocus then turns it down by its parent.
 */
#include "engine/scene/Menu.h"

#include "engine/input/LastInputSource.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/MenuFocus.h"
#include "engine/scene/MenuItemSprite.h"

namespace engine {

namespace {

// The focus ring: a bright band with a dark edge outside it, so it shows on light and dark screens.
constexpr float kRingMargin = 6.0f;  // design pixels between the button and the band's middle
constexpr float kRingWidth = 6.0f;
constexpr float kEdgeWidth = 3.0f;
constexpr Color4F kRingColour{1.0f, 0.84f, 0.16f, 1.0f};
constexpr Color4F kEdgeColour{0.12f, 0.08f, 0.02f, 0.75f};
constexpr Color4F kNoFill{0.0f, 0.0f, 0.0f, 0.0f};

// Tests in the item's own space, so a turned or scaled item is hit by its real shape and not by
// its bounding box.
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
    // Items of equal z order keep the order of the list, so a later one lies on top and is hit
    // first.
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
    // With nothing tracked, a finger lifted after the menu was disabled presses nothing.
    if (!enabled) releaseTrackedItem();
}

void Menu::setTouchPriority(int priority) {
    touchPriority_ = priority;
    TouchDispatcher* dispatcher = TouchDispatcher::getInstance();
    // An unregistered menu needs only the stored value, which onEnter uses later.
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
    // A touch may still be held when the menu leaves; without this its item would keep the pressed
    // look.
    releaseTrackedItem();
    Node::onExit();
}

MenuItemSprite* Menu::itemAt(Vec2 location) const {
    const std::vector<Node*>& children = getChildren();
    // Later children draw on top, so they are asked first.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        auto* item = dynamic_cast<MenuItemSprite*>(*child);
        // Hidden and disabled items are passed over, so they do not block an enabled item beneath
        // them.
        if (item && item->isVisible() && item->isEnabled() && containsTouch(*item, location)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(const Touch& touch) {
    // A second finger is refused while one is tracked. The ancestors are checked here because
    // itemAt looks only at the item's own visibility.
    if (!enabled_ || tracked_ || !isRunning() || !isShownWithAncestors()) return false;
    MenuItemSprite* item = itemAt(touch.location);
    if (!item) return false;
    tracked_ = item;
    trackedTouch_ = touch.id;
    item->selected();
    return true;
}

void Menu::onTouchMoved(const Touch& touch) {
    if (!tracked_ || touch.id != trackedTouch_) return;
    // The item must still be the topmost one under the finger; sliding off shows it unpressed and
    // sliding back presses it again.
    if (itemAt(touch.location) == tracked_.get()) {
        tracked_->selected();
    } else {
        tracked_->unselected();
    }
}

void Menu::onTouchEnded(const Touch& touch) {
    if (!tracked_ || touch.id != trackedTouch_) return;
    // The local reference keeps the item alive through its call-back. Tracking ends before the
    // call-back runs, so a menu it removes or disables has no held item left to release.
    RefPtr<MenuItemSprite> item = tracked_;
    releaseTrackedItem();
    if (itemAt(touch.location) == item.get()) activateIfAnswering(item.get());
}

void Menu::onTouchCancelled(const Touch& touch) {
    // The id is not reset on release, so an old one can match here; releaseTrackedItem then does
    // nothing.
    if (touch.id == trackedTouch_) releaseTrackedItem();
}

void Menu::releaseTrackedItem() {
    if (tracked_) tracked_->unselected();
    tracked_.reset();
}

}  // namespace engine

namespace engine {

void Menu::activateIfAnswering(MenuItemSprite* item) {
    // Checked at the moment of the press, since the menu may have been hidden after the touch
    // began.
    if (enabled_ && isShownWithAncestors()) item->activate();
}

// --- keys ---------------------------------------------------------------------------------------

void Menu::setBackItem(MenuItemSprite* item) {
    backItem_ = item;
}

void Menu::setPlainPressItem(MenuItemSprite* item) {
    plainPressItem_ = item;
}

void Menu::setFocusedItem(MenuItemSprite* item) {
    focused_ = item;
}

bool Menu::canFocus(const MenuItemSprite* item) const {
    return item && item->getParent() == this && item->isVisible();
}

std::vector<MenuItemSprite*> Menu::focusableItems() const {
    std::vector<MenuItemSprite*> items;
    for (Node* child : getChildren()) {
        auto* item = dynamic_cast<MenuItemSprite*>(child);
        if (canFocus(item)) items.push_back(item);
    }
    return items;
}

// A stored focus is kept while its item is shown in this menu, even if it was disabled since.
// Otherwise the first enabled item in child order takes it, or the first shown one if all are
// disabled: with A disabled and B and C enabled it is B.
MenuItemSprite* Menu::getFocusedItem() {
    if (canFocus(focused_.get())) return focused_.get();
    const std::vector<MenuItemSprite*> items = focusableItems();
    focused_.reset();
    for (MenuItemSprite* item : items) {
        if (item->isEnabled()) {
            focused_ = item;
            break;
        }
    }
    if (!focused_ && !items.empty()) focused_ = items.front();
    return focused_.get();
}

bool Menu::answersKeys() const {
    return enabled_ && isRunning() && isShownWithAncestors() &&
           TouchDispatcher::getInstance()->isRegistered(this);
}

bool Menu::takesMenuKeys() const {
    return takesKeys_ && answersKeys() && !focusableItems().empty();
}

bool Menu::takesPlainPress() const {
    // The opposite test of takesKeys_ means a menu never answers both this and takesMenuKeys.
    return !takesKeys_ && answersKeys() && canFocus(plainPressItem_.get());
}

void Menu::onPlainPress() {
    RefPtr<Menu> keepAlive(this);  // the call-back may remove the menu
    activateIfAnswering(plainPressItem_.get());
}

bool Menu::onMenuCommand(MenuCommand command) {
    RefPtr<Menu> keepAlive(this);  // a call-back may remove the menu
    switch (command) {
        case MenuCommand::Up:
        case MenuCommand::Down:
        case MenuCommand::Left:
        case MenuCommand::Right:
            if (MenuItemSprite* from = getFocusedItem()) {
                // With no neighbour that way the focus stays put, and the key still counts as
                // taken.
                if (MenuItemSprite* to = menuFocus::neighbour(focusableItems(), *from, command))
                    focused_ = to;
            }
            return true;
        case MenuCommand::Press:
            if (MenuItemSprite* item = getFocusedItem()) activateIfAnswering(item);
            return true;
        case MenuCommand::Back:
            // Back is the one command that can be left untaken. A shown but disabled back item
            // still takes it, though its activation does nothing.
            if (!canFocus(backItem_.get())) return false;
            activateIfAnswering(backItem_.get());
            return true;
        case MenuCommand::None:
            return true;  // a run key in a menu means nothing
    }
    return true;
}

void Menu::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    Node::visit(renderer, parentToWorld);
    // Node::visit returns early for a hidden menu but control still comes here, so visibility is
    // tested again. The ring is drawn after the children and so lies over them.
    if (!isVisible() || LastInputSource::get() == InputSource::Pointer) return;
    if (menuWithKeyFocus() != this) return;
    drawFocusRing(renderer);
}

void Menu::drawFocusRing(Renderer& renderer) {
    MenuItemSprite* item = getFocusedItem();
    if (!item) return;
    const Rect bounds = item->worldBoundingBox();
    auto around = [&bounds](float margin) {
        const float left = bounds.getMinX() - margin, right = bounds.getMaxX() + margin;
        const float bottom = bounds.getMinY() - margin, top = bounds.getMaxY() + margin;
        return std::vector<Vec2>{Vec2(left, bottom), Vec2(right, bottom), Vec2(right, top), Vec2(left, top)};
    };
    // The ring is made on first need and never added as a child, so it is drawn by hand. Its
    // points are in world space, hence the identity transform below.
    if (!focusRing_) focusRing_ = DrawNode::create();
    focusRing_->clear();
    // The edge's middle lies 6 + (6 + 3) / 2 = 10.5 outside the button: the band covers 3 to 9 and
    // the edge 9 to 12, so they meet without overlapping.
    focusRing_->drawPolygon(around(kRingMargin + (kRingWidth + kEdgeWidth) / 2), kNoFill, kEdgeWidth,
                            kEdgeColour);
    focusRing_->drawPolygon(around(kRingMargin), kNoFill, kRingWidth, kRingColour);
    focusRing_->draw(renderer, AffineTransform::identity());
}

}  // namespace engine
