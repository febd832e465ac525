#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchHandler.h"
#include "engine/scene/Node.h"

namespace engine {

class MenuItemSprite;

// Holds MenuItemSprite children and makes them buttons. While it is in the running scene it is a
// swallowing touch handler at the menu priority. It claims a touch only when the touch lands on
// an enabled, visible item whose ancestors are all visible; that item shows pressed while the
// touch is on it, and its call-back runs when the touch ends on it. One touch at a time.
class Menu : public Node, public TouchHandler {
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

    void onEnter() override;
    void onExit() override;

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

    bool enabled_ = true;
    int touchPriority_ = TouchDispatcher::kMenuPriority;
    RefPtr<MenuItemSprite> tracked_;  // the item the held touch began on
    int trackedTouch_ = 0;
};

}  // namespace engine
