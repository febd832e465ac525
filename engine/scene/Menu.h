#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/MenuKeyHandler.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchHandler.h"
#include "engine/scene/Node.h"

namespace engine {

class DrawNode;
class MenuItemSprite;

// Holds MenuItemSprite children and makes them buttons. While it is in the running scene it is a
// swallowing touch handler at the menu priority. It claims a touch only when the touch lands on
// an enabled, visible item whose ancestors are all visible; that item shows pressed while the
// touch is on it, and its call-back runs when the touch ends on it. One touch at a time.
//
// Keys: while it is the first registered menu that takes keys, the arrows move a focus over its
// shown buttons (disabled ones too: pressing one is refused, as a touch on it would be), Press
// presses the focused button through the same activation as a touch, and Back presses its back
// button. The focus is drawn as a ring over the button after a key or pad input, never after a touch.
class Menu : public Node, public TouchHandler, public MenuKeyHandler {
public:
    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItemSprite*>& items);
    ~Menu() override;

    // A disabled menu claims no touch (a popup over the screen disables the screen's menu).
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The touch priority the menu registers with (the menu priority unless set); lower is asked
    // first. A menu in the running scene moves to the new priority at once.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }

    // Whether keys may focus this menu's buttons (on by default; the run's own buttons are touches only).
    void setTakesKeys(bool takes) { takesKeys_ = takes; }
    // In a menu that takes no keys, the button a press key with no touch of its own presses while it
    // shows.
    void setPlainPressItem(MenuItemSprite* item);
    // The button that Back presses (a popup's cancel or resume); without one Back is the back key.
    void setBackItem(MenuItemSprite* item);
    // Gives the focus to `item`; the first shown, enabled button has it otherwise.
    void setFocusedItem(MenuItemSprite* item);
    // The button that has the focus now (nullptr when no button is shown).
    MenuItemSprite* getFocusedItem();

    bool takesMenuKeys() const override;
    bool onMenuCommand(MenuCommand command) override;
    bool takesPlainPress() const override;
    void onPlainPress() override;

    void onEnter() override;
    void onExit() override;
    // Draws the focus ring over the buttons when the keys are this menu's.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

protected:
    Menu() = default;

private:
    // The topmost item that would take a touch at this point (design coordinates), or nullptr.
    MenuItemSprite* itemAt(Vec2 location) const;
    void releaseTrackedItem();
    // The call-back of `item`, unless the menu stopped answering or is hidden.
    void activateIfAnswering(MenuItemSprite* item);
    bool canFocus(const MenuItemSprite* item) const;
    // Enabled, running, shown and registered for touches.
    bool answersKeys() const;
    std::vector<MenuItemSprite*> focusableItems() const;
    void drawFocusRing(Renderer& renderer);

    bool enabled_ = true;
    int touchPriority_ = TouchDispatcher::kMenuPriority;
    RefPtr<MenuItemSprite> tracked_;  // the item the held touch began on
    int trackedTouch_ = 0;
    bool takesKeys_ = true;
    RefPtr<MenuItemSprite> focused_;
    RefPtr<MenuItemSprite> backItem_;
    RefPtr<MenuItemSprite> plainPressItem_;
    RefPtr<DrawNode> focusRing_;
};

}  // namespace engine
