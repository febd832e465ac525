#pragma once

#include "engine/scene/LayerColor.h"

namespace engine {
class Menu;
class Ref;
class Sprite;
}  // namespace engine

// The options popup of the title screen: music and sound effects on and off, each change saved at
// once, and the way to the settings screen. Its back button removes it and then posts "OPTNOTIFY"
// (no object) to the title screen.
// The frames come from the "opt" sheet, which the popup loads with itself and drops when it goes.
// It registers for no touch of its own: the title screen takes its menu off while the popup is open.
class optionPop : public engine::LayerColor {
public:
    static optionPop* create();
    ~optionPop() override;
    bool loadIni();

    void clickMusic(engine::Ref* sender);
    void clickSound(engine::Ref* sender);
    void clickBack(engine::Ref* sender);
    // Opens the settings screen over the popup, whose menu waits under it.
    void clickSettings(engine::Ref* sender);
    // The marks as the switches stand (the settings screen has switches too).
    void showMarks();

    static constexpr int kTagSettings = 300;  // the settings screen, while open
    static constexpr engine::Size kSettingsButton{140.0f, 54.0f};

    engine::Menu* optMenu = nullptr;
    engine::Sprite* soundOffMark = nullptr;  // over the sound button while sound is off
    engine::Sprite* musicOffMark = nullptr;  // over the music button while music is off

private:
    optionPop() = default;
};
