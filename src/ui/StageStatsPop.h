#pragma once

#include <array>
#include <functional>

#include "engine/scene/LayerColor.h"

namespace engine {
class DrawNode;
class Label;
class Menu;
class MenuItemSprite;
class Ref;
}  // namespace engine
struct StageStats;

// A stage's story, over the stage select: its attempts, deaths, clears, best distance and time played
// (plain runs and practice side by side), and where the deaths happened: a bar per place along the
// stage over a silhouette of the stage's obstacles, so a player sees where they keep failing. The
// arrows go to the stage before or after (the ones `isShown` lets through); Close, Back or Escape
// closes it. A popup of its own menu, so touch, mouse, keys and pads reach its buttons.
class StageStatsPop : public engine::LayerColor {
public:
    static constexpr int kTag = 1300;  // under this tag the stage select adds it
    static constexpr int kZOrder = 100;

    enum Row { kAttempts, kDeaths, kClears, kBestDistance, kTimePlayed, kRowCount };
    using StageFilter = std::function<bool(int stageNumber)>;
    using CloseHandler = std::function<void()>;

    static StageStatsPop* create(int stageNumber, StageFilter isShown, CloseHandler onClose);
    // The button that opens it (a framed "Stats", anchored at its bottom left), for the stage select.
    static engine::MenuItemSprite* createOpenButton(std::function<void(engine::Ref*)> callback);

    // Shows stage n's stats (read from the stats file) and its plot.
    void showStage(int stageNumber);
    void clickPrevious();
    void clickNext();
    void clickClose();

    int getStageNumber() const { return stageNumber_; }
    // The text shown for a row, of plain runs or of practice.
    const engine::Label* valueLabel(Row row, bool isPractice) const;
    // The bars of the deaths' plot drawn now (plain and practice pieces), and the silhouette's boxes.
    int barCount() const { return barCount_; }
    int silhouetteBoxCount() const { return silhouetteBoxCount_; }
    engine::Menu* getMenu() const { return menu_; }

private:
    StageStatsPop(StageFilter isShown, CloseHandler onClose);
    bool build();
    void buildTable();
    void buildPlotFrame();
    void buildMenu();
    void fillTable(const StageStats& stats);
    void drawSilhouette();
    void drawDeaths(const StageStats& stats);
    // The next stage from the current one in `step` (±1) that isShown lets through; the current when none.
    int neighbour(int step) const;

    StageFilter isShown_;
    CloseHandler onClose_;
    int stageNumber_ = 1;
    float stageLength_ = 1.0f;  // world units along the plot's width
    engine::Label* title_ = nullptr;
    engine::Label* emptyNote_ = nullptr;
    std::array<std::array<engine::Label*, 2>, kRowCount> values_{};
    engine::DrawNode* silhouette_ = nullptr;
    engine::DrawNode* deaths_ = nullptr;
    engine::Menu* menu_ = nullptr;
    int barCount_ = 0;
    int silhouetteBoxCount_ = 0;
};
