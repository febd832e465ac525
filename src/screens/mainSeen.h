#pragma once

#include "engine/scene/LayerColor.h"

namespace engine {
class Menu;
class Ref;
class Scene;
class Sprite;
}  // namespace engine

// Stage select: the twenty stages as a grid of buttons. Stages open in pairs, cleared ones carry a
// check mark and the marker lies on the stage played last. Stage 1 always starts through the
// prologue, every other stage straight in the run. The back button returns to the title; the back
// key asks whether to end the game.
class mainSeen : public engine::LayerColor {
public:
    // Stage n (1 … 20) is open by the stages cleared in STGCL (UtilsImage::isStageOpen): stages 1 and 2
    // always, 2k + 1 and 2k + 2 once 2k − 1 and 2k are cleared.
    static bool isStageOpen(int stageNumber);
    // The centre of stage n's button (design pixels).
    static engine::Vec2 stageButtonCentre(int stageNumber);

    static constexpr int kTagStatsButton = 21;  // in stageMenu, after the stages' tags 1 … 20

    static engine::Scene* scene();
    static mainSeen* create();
    ~mainSeen() override;
    bool init() override;

    // Swallows every touch that no button takes, and does nothing with it.
    bool onTouchBegan(const engine::Touch& touch) override;
    void keyBackClicked() override;

    void clickStart(engine::Ref* sender);
    void clickMain(engine::Ref* sender);
    // Practice on or off for the stage chosen next.
    void clickPractice(engine::Ref* sender);
    bool isPracticeChosen = false;
    // The stats of the marked stage (the one played last), over the screen; and closed again.
    void clickStats(engine::Ref* sender);
    void closeStats();
    void goExit();
    void goCancel();

    engine::Menu* stageMenu = nullptr;
    engine::Sprite* stageMarker = nullptr;

private:
    mainSeen() = default;
    void addStageButton(int stageNumber, bool open);
    void addBackButton();
    void addPracticeSwitch();
    void addStatsButton();
};
