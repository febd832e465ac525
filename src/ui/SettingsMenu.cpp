/*
 * Offers input to a waiting key taker first, then to a slider, then to the base Menu. A drag
 * begins in onTouchBegan, which stores the slider and the touch's id; later events with that id go
 * to the slider, and others go to Menu.
 */
#include "ui/SettingsMenu.h"

#include "engine/input/Touch.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/MenuItemSprite.h"
#include "ui/SettingsSlider.h"

SettingsMenu* SettingsMenu::create() {
    auto* menu = new SettingsMenu();
    menu->init();
    menu->autorelease();
    return menu;
}

void SettingsMenu::addSlider(SettingsSlider* slider) {
    sliders_.emplace_back(slider);
    addChild(slider->item());
}

SettingsSlider* SettingsMenu::sliderAt(engine::Vec2 location) const {
    for (const engine::RefPtr<SettingsSlider>& slider : sliders_) {
        // The button's box stands for the track here, since the button has the track's size.
        if (slider->isShownWithAncestors() && slider->item()->worldBoundingBox().containsPoint(location))
            return slider.get();
    }
    return nullptr;
}

SettingsSlider* SettingsMenu::focusedSlider() {
    engine::MenuItemSprite* focused = getFocusedItem();
    for (const engine::RefPtr<SettingsSlider>& slider : sliders_) {
        if (slider->item() == focused) return slider.get();
    }
    return nullptr;
}

bool SettingsMenu::onMenuCommand(engine::MenuCommand command) {
    // The command that ends the wait is used up by it, so it does not also move the focus or press
    // a button.
    if (keyTaker_) {
        giveKeyToTaker(std::nullopt);
        return true;
    }
    const bool sideways = command == engine::MenuCommand::Left || command == engine::MenuCommand::Right;
    if (SettingsSlider* slider = sideways ? focusedSlider() : nullptr) {
        slider->step(command == engine::MenuCommand::Right ? 1 : -1);
        return true;
    }
    return Menu::onMenuCommand(command);
}

bool SettingsMenu::onAnyKey(int keyCode) {
    if (!keyTaker_) return false;
    giveKeyToTaker(keyCode);
    return true;
}

// The taker is let go before it is called: it may ask for the next key again.
void SettingsMenu::giveKeyToTaker(std::optional<int> keyCode) {
    KeyTaker taker = std::move(keyTaker_);
    // A moved-from std::function has an unspecified state; without this, isTakingKeys() could
    // still report a wait.
    keyTaker_ = nullptr;
    if (taker) taker(keyCode);
}

bool SettingsMenu::onTouchBegan(const engine::Touch& touch) {
    // While one touch drags a slider, a second is refused, so it can neither take over the drag
    // nor press a button.
    if (!isEnabled() || dragged_ || !isRunning() || !isShownWithAncestors()) return false;
    // Unlike a menu command, the touch goes on to do its usual work after ending the wait.
    if (keyTaker_) giveKeyToTaker(std::nullopt);
    SettingsSlider* slider = sliderAt(touch.location);
    if (!slider) return Menu::onTouchBegan(touch);
    dragged_ = slider;
    draggedTouch_ = touch.id;
    slider->set(slider->valueAt(touch.location), false);
    return true;
}

void SettingsMenu::onTouchMoved(const engine::Touch& touch) {
    if (!dragged_ || touch.id != draggedTouch_) return Menu::onTouchMoved(touch);
    dragged_->set(dragged_->valueAt(touch.location), false);
}

void SettingsMenu::onTouchEnded(const engine::Touch& touch) {
    if (!dragged_ || touch.id != draggedTouch_) return Menu::onTouchEnded(touch);
    // The local reference holds the slider through its callback, which runs with the drag already
    // over.
    engine::RefPtr<SettingsSlider> slider = dragged_;
    dragged_.reset();
    slider->set(slider->valueAt(touch.location), true);
}

void SettingsMenu::onTouchCancelled(const engine::Touch& touch) {
    if (!dragged_ || touch.id != draggedTouch_) return Menu::onTouchCancelled(touch);
    engine::RefPtr<SettingsSlider> slider = dragged_;
    dragged_.reset();
    // A cancelled drag keeps the last value it reached and still reports it as final, so a
    // listener that waits for isFinal hears one.
    slider->set(slider->value(), true);
}
