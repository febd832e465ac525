#pragma once

#include "engine/scene/LayerColor.h"

namespace engine {
class Menu;
class Ref;
}  // namespace engine

// The pause popup over the run: Main, Retry and Resume, the practice switch, the way to the settings
// screen, and the number of auto items owned. Each button removes the popup and then posts "RESULTNOTIFY"
// with 200, 201, 202 or 203, which the run answers. The frames come from the "opt" sheet, loaded with the
// popup and dropped when it goes.
class pausePop : public engine::LayerColor {
public:
    static constexpr int kTagCountHolder = 101;
    static constexpr engine::Size kSettingsButton{120.0f, 42.0f};

    // `isPractice`: the run is in practice (its switch shows it).
    static pausePop* create(bool isPractice = false);
    ~pausePop() override;
    bool loadIni(bool isPractice);
    // The popup can open over the result popup or the lock message, whose buttons lie under its own:
    // its menu is asked before theirs.

    void clickMain(engine::Ref* sender);
    void clickRetry(engine::Ref* sender);
    void clickResume(engine::Ref* sender);
    void clickPractice(engine::Ref* sender);
    // Opens the settings screen over the popup, whose menu waits under it; the stage's music, paused,
    // plays while it is open, so that its volume is heard.
    void clickSettings(engine::Ref* sender);

    engine::Menu* pauseMenu = nullptr;

private:
    pausePop() = default;
};
