#pragma once

#include <array>

#include "data/GameGlobals.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class Menu;
class Node;
class Ref;
}  // namespace engine

// The result popup, opened by the run when the final kick at the finish starts. At creation it marks
// the stage cleared and saves; it pays the auto-item reward of the stage when the reward is shown
// (nothing after auto-play), animates the banners and the reward, and then offers Main, Retry and
// Continue, which remove the popup and post "RESULTNOTIFY" with 100, 101 or 102. Continue into a
// locked stage shows the lock message instead, whose button leads to the title screen. The frames
// come from the "end" sheet, loaded with the popup and dropped when it goes.
class resultPop : public engine::LayerColor {
public:
    // Node tags.
    static constexpr int kTagLight = 100;
    static constexpr int kTagUpperBanner = 101;
    static constexpr int kTagLowerBanner = 102;
    static constexpr int kTagMainItem = 103;
    static constexpr int kTagRetryItem = 104;
    static constexpr int kTagContinueItem = 105;
    static constexpr int kTagRewardTens = 110;
    static constexpr int kTagRewardUnits = 111;
    static constexpr int kTagRewardBanner = 112;
    static constexpr int kTagRewardAnimation = 113;

    // `isAuto`: the stage was finished in auto-play, which pays nothing.
    // A practice clear is neither saved nor rewarded.
    static resultPop* create(bool isAuto, bool isPractice = false);
    ~resultPop() override;
    bool loadIni(bool isAuto, bool isPractice);

    // The auto items a clear of stage index `stage` pays; 0 for an index outside the stages.
    static int rewardOf(int stage);
    // Per stage index, 1 where UtilsImage::isStageOpen holds for `cleared`, else 0.
    static std::array<int, kStageCount> openStages(const std::array<int, kStageCount>& cleared);

    void fadeOutLight();
    void appearMenu1();
    void appearReward();
    void endAni2(engine::Node* node);

    void clickMain(engine::Ref* sender);
    void clickRetry(engine::Ref* sender);
    void clickContinue(engine::Ref* sender);

    engine::Menu* resultMenu = nullptr;
    engine::RefPtr<engine::Array> rewardFrames;
    std::array<int, kStageCount> stageOpen{};
    int rewardCount = 0;
    char textBuffer[128] = {};  // frame names and digits
    engine::LayerColor* resultPanel = nullptr;

private:
    resultPop() = default;
    void markStageCleared();
    void buildLight();
    void buildPanel();
    engine::Node* buildItem(const char* normal, const char* pressed, int tag,
                            void (resultPop::*handler)(engine::Ref*));
    void addRewardSprite(const char* frameName, engine::Vec2 anchor, engine::Vec2 position, int z, int tag);
    // The three items come in; Continue only works when there is a next stage.
    void appearButtons();
    bool hasNextStage() const;
    // The next stage is locked: the result buttons go dead and the message says which pair opens it.
    void showLockMessage();
};
