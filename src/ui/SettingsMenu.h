#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Menu.h"

class SettingsSlider;

// The settings screen's menu: its buttons as any menu's, and its sliders, which a touch drags (the
// value follows the touch, final when it ends), Left and Right step while one has the focus. While a
// key taker is set, the next key pressed goes to it whatever the key means (a key to bind); a pad
// button or a touch instead tells it nothing came (the wait is over).
class SettingsMenu : public engine::Menu {
public:
    using KeyTaker = std::function<void(std::optional<int> keyCode)>;

    static SettingsMenu* create();

    // Adds the slider's button to the menu; the slider itself is drawn by its owner.
    void addSlider(SettingsSlider* slider);
    void takeNextKey(KeyTaker taker) { keyTaker_ = std::move(taker); }
    bool isTakingKeys() const { return static_cast<bool>(keyTaker_); }

    bool onMenuCommand(engine::MenuCommand command) override;
    bool onAnyKey(int keyCode) override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

private:
    SettingsMenu() = default;
    // The shown slider whose track holds the point, or nullptr.
    SettingsSlider* sliderAt(engine::Vec2 location) const;
    SettingsSlider* focusedSlider();
    // Ends the wait for a key, telling the taker `keyCode` (nothing: the wait was given up).
    void giveKeyToTaker(std::optional<int> keyCode);

    std::vector<engine::RefPtr<SettingsSlider>> sliders_;
    engine::RefPtr<SettingsSlider> dragged_;
    int draggedTouch_ = 0;
    KeyTaker keyTaker_;
};
