#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class Menu;
class Ref;
class Scene;
}  // namespace engine

class titleLay;

// The title screen: the first scene, and the one the game comes back to. Every creation reloads the
// "pc" and "back" sheets the rest of the game draws from and reads the saved progress. It shows the
// title over the self-playing demo run, plays the title music and the number of auto items owned;
// start leads to stage select, the editor button to the stage editor, options opens the options popup (the demo freezes while it is open),
// and the back key asks whether to end the game.
class jumpScene : public engine::LayerColor {
public:
    static engine::Scene* scene();
    static jumpScene* create();
    // The pictures the title draws (its sheets' and its own), to be loaded ahead of it.
    static std::vector<std::string> pictures();
    ~jumpScene() override;
    bool init() override;
    void onEnter() override;
    // One frame of the demo run, unless the options popup is open.
    void update(float dt) override;

    // Swallows every touch that no button takes, so none reaches the demo run.
    bool onTouchBegan(const engine::Touch& touch) override;
    void keyBackClicked() override;

    void clickStart(engine::Ref* sender);
    void clickConf(engine::Ref* sender);
    // The stage editor's button, beside options (where the program has the editor).
    void clickEditor(engine::Ref* sender);
    void doOptNotify(engine::Ref* object);
    void goExit();
    void goCancel();

    engine::RefPtr<titleLay> demoLayer;
    engine::Menu* titleMenu = nullptr;
    engine::LayerColor* coverLayer = nullptr;
    bool popupOpen = false;

private:
    jumpScene() = default;
    void buildCover();
};
