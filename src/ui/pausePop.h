#pragma once

#include "engine/scene/LayerColor.h"

namespace engine {
class Menu;
class Ref;
}  // namespace engine

// The pause popup over the run: Main, Retry and Resume, and the number of auto items owned. Each
// button removes the popup and then posts "RESULTNOTIFY" with 200, 201 or 202, which the run answers.
// The frames come from the "opt" sheet, loaded with the popup and dropped when it goes.
class pausePop : public engine::LayerColor {
public:
    static constexpr int kTagCountHolder = 101;

    static pausePop* create();
    ~pausePop() override;
    bool loadIni();
    // The popup can open over the result popup or the lock message, whose buttons lie under its own:
    // its menu is asked before theirs.

    void clickMain(engine::Ref* sender);
    void clickRetry(engine::Ref* sender);
    void clickResume(engine::Ref* sender);

    engine::Menu* pauseMenu = nullptr;

private:
    pausePop() = default;
};
