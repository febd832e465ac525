// The pause popup over the real run: opened from the pause button, the pause corner and the back key,
// refused while dying, the run frozen under it and going on unchanged after Resume, the music paused
// and resumed, the count shown, and stacked popups that each post their own answer.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "data/GameGlobals.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/service/AudioEngine.h"
#include "mechanics/RunConstants.h"
#include "tests/game/run/obstacles/ObstacleFixture.h"
#include "tests/game/run/stageend/StageEndFixture.h"
#include "tests/game/screens/popups/PopupScreen.h"
#include "ui/pausePop.h"

namespace {

constexpr int kFireCode = 13;

enum PauseItem { kMain, kRetry, kResume };

// Everything of an attempt that a pause must leave as it was.
struct AttemptState {
    int playFrame;
    float x, y;
    bool isAuto, isStart;
    std::deque<int> lists[8];

    explicit AttemptState(const gameRun& r)
        : playFrame(r.clocks.playFrame),
          x(r.courier.pcPos.x),
          y(r.courier.pcPos.y),
          isAuto(r.autoPlay.isAuto),
          isStart(r.status.isStart),
          lists{r.input.jumpFrames,        r.autoPlay.autoJumpFrames,   r.input.kickFrames,
                r.autoPlay.autoKickFrames, r.input.slideFrames,         r.autoPlay.autoSlideFrames,
                r.input.slideUpFrames,     r.autoPlay.autoSlideUpFrames} {}
    bool operator==(const AttemptState& o) const {
        for (int i = 0; i < 8; ++i) {
            if (lists[i] != o.lists[i]) return false;
        }
        return playFrame == o.playFrame && x == o.x && y == o.y && isAuto == o.isAuto && isStart == o.isStart;
    }
};

class PausePopup : public StageEndFixture {
protected:
    int pausePopups() const {
        int count = 0;
        for (const engine::Node* child : run().getChildren())
            count += child->getTag() == run::kTagPausePopup ? 1 : 0;
        return count;
    }
    pausePop* topPausePopup() const {
        pausePop* top = nullptr;
        for (engine::Node* child : run().getChildren()) {
            if (child->getTag() == run::kTagPausePopup) top = static_cast<pausePop*>(child);
        }
        return top;
    }
    void press(pausePop* popup, PauseItem which) { tapCentreOf(popup->pauseMenu->getChildren().at(which)); }
    engine::Node* pauseButton() const { return run().view.menu->getChildren().front(); }
    bool runMenuLive() const { return engine::TouchDispatcher::getInstance()->isRegistered(run().view.menu); }

    // A fire on the ground at x 60, and a few kicks on the way to it.
    void dieWithKicks() {
        startStage(1, stageRecord(kFireCode, 60, 52, 4, 4) + finishLine(kLineX, kLowBoxY));
        startRunning();
        stepUntil([this] { return run().courier.pcPos.x > 30.0f; }, 100, "x 30");
        game.tap({880, 400}, 31);
        frames(20);
        stepUntil([this] { return run().death.isDie; }, 200, "the death");
    }
};

}  // namespace

// The pause button, the pause corner beside it and the back key each open the popup: the run is
// frozen, its items dead, the music paused.
TEST_F(PausePopup, OpensFromAllThreePlaces) {
    for (const char* place : {"button", "corner", "back key"}) {
        SCOPED_TRACE(place);
        gameRun& r = startStage(1, finishLine(kLineX, kLowBoxY));
        startRunning();
        stepUntil([&] { return r.clocks.isBgmStarted; }, 200, "the stage music");
        EXPECT_TRUE(isSoundInGame);
        const std::string which = place;
        if (which == "button") {
            tapCentreOf(pauseButton());
        } else if (which == "corner") {
            const engine::Node* button = pauseButton();
            const engine::Vec2 corner(140, 505);
            ASSERT_FALSE(button->boundingBox().containsPoint(corner));  // beside the button
            game.tap(corner);
            frames(2);
        } else {
            game.backKey();
            frames();
        }
        ASSERT_EQ(pausePopups(), 1);
        EXPECT_EQ(topPausePopup()->getZOrder(), 100);
        EXPECT_TRUE(r.status.isPaused);
        EXPECT_FALSE(isSoundInGame);
        EXPECT_FALSE(runMenuLive());
        EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
        const AttemptState paused(r);
        frames(30);
        EXPECT_TRUE(AttemptState(r) == paused);
    }
}

// Resume leaves the attempt exactly where it stopped: frame count, recordings, replay lists and
// auto-play; the music goes on.
TEST_F(PausePopup, ResumeLeavesTheAttemptAsItWas) {
    dieWithKicks();
    ASSERT_FALSE(run().input.kickFrames.empty());
    stepUntil([this] { return run().death.isRestartReady; }, 300, "the restart");
    game.tap({500, 300});
    frames(3);
    ASSERT_FALSE(run().autoPlay.autoKickFrames.empty());
    engine::Node* autoItem = run().view.menu->getChildByTag(run::kTagAutoItem);
    ASSERT_TRUE(autoItem->isVisible());
    tapCentreOf(autoItem);
    ASSERT_TRUE(run().autoPlay.isAuto);
    frames(20);  // well before the fire

    const int count = CATO;
    game.backKey();
    frames();
    ASSERT_TRUE(run().status.isPaused);
    const AttemptState paused(run());
    frames(30);
    EXPECT_TRUE(AttemptState(run()) == paused);
    press(topPausePopup(), kResume);  // the release frame is the first to run again
    EXPECT_EQ(posted, std::vector<std::string>{"202"});
    EXPECT_EQ(pausePopups(), 0);
    EXPECT_FALSE(run().status.isPaused);
    EXPECT_TRUE(runMenuLive());
    EXPECT_TRUE(isSoundInGame);
    EXPECT_EQ(CATO, count);
    AttemptState resumed(run());
    EXPECT_EQ(resumed.playFrame, paused.playFrame + 1);
    EXPECT_NEAR(resumed.x, paused.x + 0.9f, 1e-4);
    resumed.playFrame = paused.playFrame;
    resumed.x = paused.x;
    resumed.y = paused.y;
    EXPECT_TRUE(resumed == paused);                    // recordings, replay lists and auto-play as they were
    EXPECT_FALSE(frameLoaded("img_ui_pause0_0.png"));  // the "opt" sheet went with the popup
}

// While dying, and still when the restart is ready, neither the back key nor the pause button pauses.
TEST_F(PausePopup, RefusedWhileDying) {
    dieWithKicks();
    for (const char* phase : {"dying", "restart ready"}) {
        SCOPED_TRACE(phase);
        if (std::string(phase) == "restart ready") {
            stepUntil([this] { return run().death.isRestartReady; }, 300, "the restart");
        }
        game.backKey();
        frames();
        tapCentreOf(pauseButton());
        EXPECT_EQ(pausePopups(), 0);
        EXPECT_FALSE(run().status.isPaused);
        EXPECT_TRUE(run().death.isDie);
    }
}

// The back key on an open pause popup opens another on top; each posts its own answer when closed.
TEST_F(PausePopup, StackedPopupsEachPostTheirOwnAnswer) {
    gameRun& r = startStage(1, finishLine(kLineX, kLowBoxY));
    startRunning();
    frames(30);
    game.backKey();
    frames();
    game.backKey();
    frames();
    ASSERT_EQ(pausePopups(), 2);
    const std::string countShown = std::to_string(CATO);
    EXPECT_EQ(topPausePopup()->getChildByTag(pausePop::kTagCountHolder)->getChildrenCount(),
              countShown.size() + 1);

    press(topPausePopup(), kResume);
    EXPECT_EQ(posted, std::vector<std::string>{"202"});
    EXPECT_EQ(pausePopups(), 1);
    EXPECT_FALSE(r.status.isPaused);
    press(topPausePopup(), kRetry);
    EXPECT_EQ(posted, (std::vector<std::string>{"202", "201"}));
    EXPECT_EQ(pausePopups(), 0);
    EXPECT_FALSE(r.status.isStart);  // the stage from its start
    EXPECT_FLOAT_EQ(r.courier.pcPos.x, run::kStartX);
    EXPECT_EQ(r.clocks.playFrame, 0);
}

// Over the result popup the back key still pauses (the stage is over, the courier alive), and the
// pause popup's buttons answer, not the result buttons under them. Retry there takes the result
// popup of the ended attempt away with it.
TEST_F(PausePopup, PausesOverTheResultPopup) {
    for (PauseItem item : {kResume, kRetry, kMain}) {
        SCOPED_TRACE(item);
        startStage(1, finishLine(kLineX, kLowBoxY));
        runToResultButtons();
        posted.clear();
        game.backKey();
        frames();
        ASSERT_EQ(pausePopups(), 1);
        EXPECT_NE(run().getChildByTag(run::kTagResultPopup), nullptr);
        press(topPausePopup(), item);
        EXPECT_EQ(posted, std::vector<std::string>{item == kResume ? "202" : item == kRetry ? "201" : "200"});
        if (item == kResume) {
            EXPECT_NE(run().getChildByTag(run::kTagResultPopup), nullptr);
            EXPECT_TRUE(run().finish.isStageOver);
        } else if (item == kRetry) {
            EXPECT_EQ(run().getChildByTag(run::kTagResultPopup), nullptr);
            EXPECT_FALSE(run().finish.isStageOver);
            EXPECT_FALSE(frameLoaded("img_ui_ed0.png"));
        }
    }
}
