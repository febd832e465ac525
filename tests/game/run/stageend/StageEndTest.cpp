// The finish walk and the final kick, the result popup's answers in the run (retry, next, main), the
// stage set-up that retry and next share, and the payloads the run ignores.

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "data/GameGlobals.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/service/NotificationCenter.h"
#include "engine/service/UserDefault.h"
#include "mechanics/RunConstants.h"
#include "screens/jumpScene.h"
#include "tests/game/run/obstacles/ObstacleFixture.h"
#include "tests/game/run/stageend/StageEndFixture.h"
#include "tests/game/screens/popups/PopupScreen.h"
#include "ui/Notifications.h"
#include "ui/resultPop.h"

namespace {

constexpr float kFinishKickLead = 80.0f;
constexpr float kCameraStopDistance = 28.0f;  // world units between the finish point and the camera
constexpr float kStep = 0.9f;                 // world units per frame

using StageEnd = StageEndFixture;

struct Recorded {
    std::deque<int> jumps, kicks, slides, slideUps;
};

Recorded recordedOf(const gameRun& run) {
    return {run.input.jumpFrames, run.input.kickFrames, run.input.slideFrames, run.input.slideUpFrames};
}

bool allRecordListsEmpty(const gameRun& run) {
    for (const auto* list :
         {&run.input.jumpFrames, &run.autoPlay.autoJumpFrames, &run.input.kickFrames,
          &run.autoPlay.autoKickFrames, &run.input.slideFrames, &run.autoPlay.autoSlideFrames,
          &run.input.slideUpFrames, &run.autoPlay.autoSlideUpFrames}) {
        if (!list->empty()) return false;
    }
    return true;
}

bool runningSceneIsTitle(const engine::Director& director) {
    engine::Scene* scene = director.getRunningScene();
    return scene && !scene->getChildren().empty() && dynamic_cast<jumpScene*>(scene->getChildren().front());
}

void post(const char* code) {
    engine::NotificationCenter::getInstance()->postNotification(notify::kResult,
                                                                engine::String::create(code));
}

// The camera of the walk, frame by frame: one sample per frame from the crossing to the kick.
struct WalkSample {
    float courierX;
    float layerX;
    float layerY;
};

class FinishWalk : public StageEnd, public ::testing::WithParamInterface<float> {};

}  // namespace

// The courier walks on at 0.9 a frame; the camera follows until the finish point is within 28 units of
// its last position (the middle of the screen) and comes down by B / 45 a frame while the finish box
// stands above 178 px; a box already at or below stays where the camera is.
TEST_P(FinishWalk, CameraFollowsToTheMiddleAndComesDownToTheBox) {
    const float boxY = GetParam();
    gameRun& r = startStage(1, finishLine(kLineX, boxY));
    EXPECT_FLOAT_EQ(r.finish.finishLineX, kLineX);
    EXPECT_FLOAT_EQ(r.finish.finishKickX, kLineX + kFinishKickLead);
    ASSERT_NE(r.view.finishBlock, nullptr);
    startRunning();
    stepUntil([&] { return r.finish.isFinishing; }, 400, "the finish line");
    const float startLayerY = r.view.gameLayer->getPositionY();
    const float b = 640.0f - 10.0f * boxY + startLayerY - 178.0f;
    EXPECT_FLOAT_EQ(r.finish.finishCameraStep, b > 0 ? b / 45.0f : 0.0f);

    std::vector<WalkSample> walk;
    while (!r.finish.isFinishKicked && walk.size() < 200) {
        walk.push_back(
            {r.courier.pcPos.x, r.view.gameLayer->getPositionX(), r.view.gameLayer->getPositionY()});
        frames();
    }
    ASSERT_TRUE(r.finish.isFinishKicked);
    ASSERT_GT(walk.size(), 50u);
    for (std::size_t i = 1; i < walk.size(); ++i)
        EXPECT_NEAR(walk[i].courierX - walk[i - 1].courierX, kStep, 1e-3);
    EXPECT_GE(r.courier.pcPos.x, r.finish.finishKickX - 3.0f);
    EXPECT_LT(r.courier.pcPos.x - kStep, r.finish.finishKickX - 3.0f);

    // Where the camera stopped, the finish point stands at the middle of the screen.
    const float finishOnScreen = 10.0f * r.finish.finishKickX + r.view.gameLayer->getPositionX();
    EXPECT_GT(finishOnScreen, 480.0f - 10.0f * kStep);
    EXPECT_LE(finishOnScreen, 480.0f);
    std::size_t lastMove = 0;
    for (std::size_t i = 1; i < walk.size(); ++i) {
        if (walk[i].layerX != walk[i - 1].layerX) lastMove = i;
    }
    const float cameraX = -walk[lastMove].layerX / 10.0f + 20.0f;
    EXPECT_LE(r.finish.finishKickX - cameraX, kCameraStopDistance);
    EXPECT_GT(r.finish.finishKickX - (cameraX - kStep), kCameraStopDistance);

    const float boxOnScreen = 640.0f - 10.0f * boxY + r.view.gameLayer->getPositionY();
    if (b > 0) {
        EXPECT_LE(boxOnScreen, 178.0f);
        EXPECT_GT(boxOnScreen, 178.0f - r.finish.finishCameraStep - 1e-3f);
    } else {
        EXPECT_FLOAT_EQ(r.view.gameLayer->getPositionY(), startLayerY);
    }
}

INSTANTIATE_TEST_SUITE_P(BoxHeights, FinishWalk, ::testing::Values(StageEnd::kHighBoxY, StageEnd::kLowBoxY),
                         [](const auto& info) {
                             return info.param == StageEnd::kHighBoxY ? "HighBox" : "LowBox";
                         });

TEST_F(StageEnd, TouchesDuringTheWalkDoNothing) {
    gameRun& r = startStage(1, finishLine(kLineX, kLowBoxY));
    startRunning();
    stepUntil([&] { return r.finish.isFinishing; }, 400, "the finish line");
    frames(5);
    const Recorded before = recordedOf(r);
    int finger = 10;
    for (engine::Vec2 point : {engine::Vec2(100, 300), engine::Vec2(880, 300), engine::Vec2(700, 50)}) {
        game.touch(engine::TouchPhase::Began, ++finger, point);
        frames();
        EXPECT_FALSE(r.input.isJumpTouch);
        EXPECT_FALSE(r.courier.isSlide);
        EXPECT_FALSE(r.courier.isKick);
        EXPECT_FALSE(r.courier.isJump);
    }
    const Recorded after = recordedOf(r);
    EXPECT_EQ(after.jumps, before.jumps);
    EXPECT_EQ(after.kicks, before.kicks);
    EXPECT_EQ(after.slides, before.slides);
}

// 0.1 s after the kick starts the result popup opens over the run with the run's items dead; the
// stage is over once the 15 kick frames have played.
TEST_F(StageEnd, FinalKickOpensTheResultPopupAndEndsTheStage) {
    gameRun& r = startStage(1, finishLine(kLineX, kLowBoxY));
    startRunning();
    stepUntil([&] { return r.finish.isFinishKicked; }, 600, "the final kick");
    EXPECT_TRUE(r.courier.kickSprite->isVisible());
    EXPECT_FALSE(r.courier.runSprite->isVisible());
    EXPECT_EQ(r.courier.pcBox->sprite, r.courier.kickSprite);
    EXPECT_FALSE(r.view.pcTalkBox->isVisible());
    EXPECT_EQ(r.getChildByTag(run::kTagResultPopup), nullptr);
    frames(7);
    EXPECT_NE(r.getChildByTag(run::kTagResultPopup), nullptr);
    EXPECT_FALSE(engine::TouchDispatcher::getInstance()->isRegistered(r.view.menu));
    EXPECT_FALSE(r.finish.isStageOver);
    stepUntil([&] { return r.finish.isStageOver; }, 20, "the end of the kick");
    EXPECT_EQ(STGCL[0], 1);
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("CLSTG").substr(0, 2), "1,");
    const float x = r.courier.pcPos.x;
    frames(10);
    EXPECT_EQ(r.courier.pcPos.x, x);  // the frame loop does nothing more
}

// Retry keeps the attempt's recordings (they become the replay lists, as after a death) and never
// offers auto-play; Continue forgets them all.
TEST_F(StageEnd, RetryKeepsTheRecordingsAndNextClearsThem) {
    for (bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "retry" : "continue");
        gameRun& r = startStage(1, finishLine(kLineX, kLowBoxY));
        startRunning();
        stepUntil([&] { return r.courier.pcPos.x > 40.0f; }, 200, "the courier past x 40");
        for (int finger : {20, 21}) {
            game.tap({880, 400}, finger);
            frames(25);
        }
        const std::deque<int> kicks = r.input.kickFrames;
        ASSERT_EQ(kicks.size(), 2u);
        stepUntil([&] { return resultButtonsShown(); }, 600, "the result popup's buttons");
        tapCentreOf(resultItem(retry ? resultPop::kTagRetryItem : resultPop::kTagContinueItem));

        ASSERT_EQ(posted, std::vector<std::string>{retry ? "101" : "102"});
        posted.clear();
        EXPECT_EQ(r.getChildByTag(run::kTagResultPopup), nullptr);
        EXPECT_EQ(NOWSTG, retry ? 0 : 1);
        if (retry) {
            EXPECT_EQ(r.autoPlay.autoKickFrames, kicks);
            EXPECT_TRUE(r.input.kickFrames.empty());
        } else {
            EXPECT_TRUE(allRecordListsEmpty(r));
        }
        EXPECT_EQ(r.death.deadPosX, -1.0f);
        EXPECT_FALSE(r.view.menu->getChildByTag(run::kTagAutoItem)->isVisible());
        EXPECT_TRUE(engine::TouchDispatcher::getInstance()->isRegistered(r.view.menu));
        EXPECT_FALSE(r.status.isPaused || r.status.isStart || r.finish.isFinishing ||
                     r.finish.isFinishKicked || r.finish.isStageOver);
        EXPECT_FLOAT_EQ(r.courier.pcPos.x, run::kStartX);
        EXPECT_EQ(r.view.gameLayer->getPosition(), engine::Vec2(0, 0));
        EXPECT_TRUE(r.courier.runSprite->isVisible());
        EXPECT_FALSE(r.courier.kickSprite->isVisible());
        EXPECT_TRUE(r.view.stageTitleSprite->isVisible());
        EXPECT_EQ(r.death.dieCount, 0);
        EXPECT_FLOAT_EQ(r.finish.finishLineX, kLineX);  // the stage was built again

        // The stage plays again to its finish.
        startRunning();
        stepUntil([&] { return resultButtonsShown(); }, 600, "the result popup of the second attempt");
    }
}

// Stage 9 goes on to stage 10: the number is two digit sprites, the second a child of the first.
TEST_F(StageEnd, TwoDigitStageNumberAfterContinue) {
    gameRun& r = startStage(9, finishLine(kLineX, kLowBoxY));
    EXPECT_EQ(frameOf(r.view.stageNumberSprite), "img_ui_stage_strn9.png");
    EXPECT_EQ(r.view.stageNumberSprite->getPosition(), engine::Vec2(480, 286));
    STGCL[6] = STGCL[7] = 1;  // stages 9 and 10 are open
    runToResultButtons();
    tapCentreOf(resultItem(resultPop::kTagContinueItem));
    ASSERT_EQ(NOWSTG, 9);

    engine::Sprite* first = r.view.stageNumberSprite;
    EXPECT_EQ(frameOf(first), "img_ui_stage_strn1.png");
    EXPECT_EQ(first->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(first->getPosition(), engine::Vec2(444, 286));
    EXPECT_EQ(first->getParent(), r.courier.pcBatch);
    ASSERT_EQ(first->getChildrenCount(), 1u);
    const engine::Node* second = first->getChildren().front();
    EXPECT_EQ(frameOf(second), "img_ui_stage_strn0.png");
    EXPECT_EQ(second->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(second->getPosition(), engine::Vec2(38, 0));
    EXPECT_EQ(childrenShowing(r.courier.pcBatch, "img_ui_stage_strn9.png"), 0);  // the old number is gone
}

// The last stage offers no Continue; a "next" posted past it anyway sets up the last stage again and
// reads no stage beyond the twenty.
TEST_F(StageEnd, NothingComesAfterTheLastStage) {
    gameRun& r = startStage(20, finishLine(kLineX, kLowBoxY));
    runToResultButtons();
    auto* next = static_cast<engine::MenuItemSprite*>(resultItem(resultPop::kTagContinueItem));
    EXPECT_FALSE(next->isEnabled());
    tapCentreOf(next);
    EXPECT_TRUE(posted.empty());
    EXPECT_NE(r.getChildByTag(run::kTagResultPopup), nullptr);

    post("102");
    EXPECT_EQ(NOWSTG, 19);
    EXPECT_EQ(frameOf(r.view.stageNumberSprite), "img_ui_stage_strn2.png");
    EXPECT_EQ(frameOf(r.view.stageNumberSprite->getChildren().front()), "img_ui_stage_strn0.png");
    EXPECT_FLOAT_EQ(r.finish.finishLineX, kLineX);

    r.iniNext(25);
    EXPECT_EQ(NOWSTG, 19);
    r.iniNext(-3);
    EXPECT_EQ(NOWSTG, 0);
}

TEST_F(StageEnd, MainLeadsToTheTitleScreen) {
    for (const char* pressed : {"result popup", "lock message"}) {
        SCOPED_TRACE(pressed);
        const bool fromLock = std::string(pressed) == "lock message";
        gameRun& r = startStage(fromLock ? 2 : 1, finishLine(kLineX, kLowBoxY));
        STGCL.fill(0);  // the title screen has read the first round's clear
        runToResultButtons();
        if (fromLock) {
            tapCentreOf(
                resultItem(resultPop::kTagContinueItem));  // stage 1 is not cleared: stage 3 is locked
            ASSERT_TRUE(posted.empty());
            auto* popup = r.getChildByTag(run::kTagResultPopup);
            auto* lock = popup->getChildByTag(1000);
            ASSERT_NE(lock, nullptr);
            frames(5);
            const engine::Node* lockMenu = lock->getChildren().back();
            tapCentreOf(lockMenu->getChildren().front());
        } else {
            tapCentreOf(resultItem(resultPop::kTagMainItem));
        }
        EXPECT_EQ(posted, std::vector<std::string>{"100"});
        posted.clear();
        EXPECT_FALSE(isSoundInGame);
        ASSERT_TRUE(game.stepUntil([&] { return runningSceneIsTitle(game.engine().director()); }, 10));
        EXPECT_EQ(game.run(), nullptr);
    }
}

// Only the seven codes are answers; anything else leaves a paused run paused.
TEST_F(StageEnd, OtherPayloadsAreIgnored) {
    gameRun& r = startStage(1, finishLine(kLineX, kLowBoxY));
    startRunning();
    frames(30);
    game.backKey();
    frames();
    ASSERT_TRUE(r.status.isPaused);
    const float x = r.courier.pcPos.x;
    for (const char* code : {"0", "103", "199", "204", "300", "2020", "202 ", " 202", "20x", "", "-202"}) {
        SCOPED_TRACE(code);
        post(code);
        frames();
        EXPECT_TRUE(r.status.isPaused);
        EXPECT_EQ(NOWSTG, 0);
        EXPECT_EQ(r.courier.pcPos.x, x);
        EXPECT_EQ(game.run(), &r);
    }
    engine::NotificationCenter::getInstance()->postNotification(notify::kResult, nullptr);
    engine::NotificationCenter::getInstance()->postNotification(notify::kResult, engine::Array::create());
    EXPECT_TRUE(r.status.isPaused);
    post("202");
    EXPECT_FALSE(r.status.isPaused);
}

// A stage file that cannot be read, whether the stage is entered or reached by Continue: the run stays
// frozen under one message naming the stage; its button leads to the title screen and nothing saved
// changes.
TEST_F(StageEnd, UnreadableStageShowsTheMessageAndLeadsToTheTitle) {
    for (bool byContinue : {false, true}) {
        SCOPED_TRACE(byContinue ? "reached by Continue" : "entered");
        writeStages(2, finishLine(kLineX, kLowBoxY));
        removeStageFile(3);
        gameRun* r = nullptr;
        if (byContinue) {
            r = &game.startStage(2);
            STGCL[0] = 1;  // stages 3 and 4 open once 2 is cleared
            runToResultButtons();
            tapCentreOf(resultItem(resultPop::kTagContinueItem));
            ASSERT_EQ(posted, std::vector<std::string>{"102"});
            posted.clear();
        } else {
            r = &game.startStage(3);
        }
        EXPECT_EQ(NOWSTG, 2);
        const std::string savedClears = engine::UserDefault::getInstance()->getStringForKey("CLSTG");
        const int savedCount = engine::UserDefault::getInstance()->getIntegerForKey("CATO");
        r->showStageFileError(3);  // built again: still one message
        frames(5);
        int messages = 0;
        for (const engine::Node* child : r->getChildren()) messages += child->getTag() == 1000 ? 1 : 0;
        EXPECT_EQ(messages, 1);
        const std::string text = labelTextIn(r->getChildByTag(1000));
        EXPECT_NE(text.find("3 스테이지"), std::string::npos) << text;
        EXPECT_NE(text.find("txt/stg3.txt"), std::string::npos) << text;
        EXPECT_TRUE(r->status.isPaused);
        game.tap({500, 300});
        game.backKey();
        frames(3);
        EXPECT_FALSE(r->status.isStart);
        EXPECT_EQ(r->getChildByTag(run::kTagPausePopup), nullptr);

        const engine::Node* menu = r->getChildByTag(1000)->getChildren().back();
        tapCentreOf(menu->getChildren().front());
        ASSERT_TRUE(game.stepUntil([&] { return runningSceneIsTitle(game.engine().director()); }, 10));
        EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("CLSTG"), savedClears);
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("CATO"), savedCount);
    }
}
