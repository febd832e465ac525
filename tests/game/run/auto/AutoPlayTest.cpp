// Auto-play: the replay of the last attempt's inputs frame by frame, the immunity against what stands
// ahead and above, the drop of an off-guide last jump, and the auto items it spends.

#include <SDL2/SDL.h>
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <string>

#include "data/GameGlobals.h"
#include "data/UtilsImage.h"
#include "data/objBox.h"
#include "engine/base/Array.h"
#include "engine/input/Touch.h"
#include "engine/platform/Director.h"
#include "engine/platform/sdl/SdlInputTranslator.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/service/UserDefault.h"
#include "mechanics/RunConstants.h"
#include "tests/game/run/death/AttemptFixture.h"
#include "tests/game/run/obstacles/ObstacleFixture.h"

using namespace run;

namespace {

constexpr float kGroundTop = 53.5f;
constexpr int kSlideFinger = 3;
constexpr engine::Vec2 kSlideStrip{700, 50};

std::string hazardAt(float x) {
    return stageRecord(13, x, kGroundTop - 2, 4, 4);
}
// A wall from x 165 to 175, too high to jump: the courier dies against it at x 163.1.
std::string killingWall() {
    return stageRecord(1, 170, kGroundTop - 15, 10, 30);
}
// Two hazards to jump (from x 51.5 and 101.5), then the wall.
std::string twoHazardsAndWall() {
    return hazardAt(60) + hazardAt(110) + killingWall();
}

struct Moment {
    float x, y;
    bool isJump, isSlide, isKick;
};
using Trace = std::map<int, Moment>;  // by playFrame

class AutoPlay : public AttemptFixture {
protected:
    // Frames until the courier reaches x (or dies), noting each frame.
    void runNoting(float x, Trace& trace) {
        while (run().courier.pcPos.x < x && !run().death.isDie) {
            frames();
            note(trace);
        }
    }
    void note(Trace& trace) {
        trace[run().clocks.playFrame] = {run().courier.pcPos.x, run().courier.pcPos.y, run().courier.isJump,
                                         run().courier.isSlide, run().courier.isKick};
    }
    // The first attempt on twoHazardsAndWall(): both hazards jumped, dead at the wall; then the restart.
    void failAtTheWall() {
        startByTouch();
        runTo(51.5f);
        jumpNow();
        runTo(101.5f);
        jumpNow();
        dieAndWait();
    }
    // The first playFrame at which `flag` is set.
    static int firstFrameWith(const Trace& trace, bool Moment::*flag) {
        for (const auto& [frame, moment] : trace) {
            if (moment.*flag) return frame;
        }
        return -1;
    }
};

// The recorded jump, kick and slide come again at their frame numbers: the courier clears the hazard,
// bursts the box and slides under the barrier as before, and arrives where he failed.
TEST_F(AutoPlay, ReplaysTheLastAttemptUpToThePlaceOfFailure) {
    startStage(hazardAt(60) + stageRecord(30, 95, kGroundTop - 2, 4, 4) +
               stageRecord(1, 130, 45.5f, 10, 11, 100) + killingWall());
    Trace byHand, replayed;
    startByTouch();
    runNoting(51.5f, byHand);
    game.tap({100, 400});
    runNoting(86.0f, byHand);
    game.tap({880, 400});
    runNoting(115.0f, byHand);
    game.touch(engine::TouchPhase::Began, kSlideFinger, kSlideStrip);
    runNoting(140.0f, byHand);
    game.touch(engine::TouchPhase::Ended, kSlideFinger, kSlideStrip);
    runNoting(1000.0f, byHand);
    ASSERT_TRUE(run().death.isDie);
    const float failedAt = run().courier.pcPos.x;
    const std::deque<int> jumps = run().input.jumpFrames, kicks = run().input.kickFrames,
                          slides = run().input.slideFrames, slideEnds = run().input.slideUpFrames;
    ASSERT_EQ(jumps.size(), 1u);
    ASSERT_EQ(kicks.size(), 1u);
    ASSERT_EQ(slides.size(), 1u);
    ASSERT_EQ(slideEnds.size(), 1u);
    dieAndWait();
    restart();
    EXPECT_EQ(run().autoPlay.autoJumpFrames, jumps);
    EXPECT_EQ(run().autoPlay.autoKickFrames, kicks);
    EXPECT_EQ(run().autoPlay.autoSlideFrames, slides);
    EXPECT_EQ(run().autoPlay.autoSlideUpFrames, slideEnds);

    startByAuto();
    ASSERT_TRUE(run().autoPlay.isAuto);
    ASSERT_TRUE(run().status.isStart);
    note(replayed);
    runNoting(1000.0f, replayed);
    ASSERT_TRUE(run().death.isDie);
    EXPECT_FLOAT_EQ(run().courier.pcPos.x, failedAt);
    EXPECT_TRUE(run().physics.kickObjs->empty()) << "the box was kicked away";
    // Replayed inputs are recorded again under the same numbers.
    EXPECT_EQ(run().input.jumpFrames, jumps);
    EXPECT_EQ(run().input.kickFrames, kicks);
    EXPECT_EQ(run().input.slideFrames, slides);
    EXPECT_EQ(run().input.slideUpFrames, slideEnds);
    // The same course frame by frame; a kick and a slide, recorded at their touch, act one frame
    // earlier inside the frame loop.
    for (const auto& [frame, moment] : byHand) {
        ASSERT_TRUE(replayed.count(frame)) << frame;
        EXPECT_FLOAT_EQ(replayed[frame].x, moment.x) << "frame " << frame;
        EXPECT_EQ(replayed[frame].isJump, moment.isJump) << "frame " << frame;
    }
    EXPECT_EQ(firstFrameWith(replayed, &Moment::isKick), firstFrameWith(byHand, &Moment::isKick) - 1);
    EXPECT_EQ(firstFrameWith(replayed, &Moment::isSlide), firstFrameWith(byHand, &Moment::isSlide) - 1);
    EXPECT_EQ(logCount("TEST AUTO X") + logCount("TEST AUTO Y"), 0) << "nothing needed passing through";
}

// While a replayed jump is still to come and before the place of failure, the courier passes through
// a box ahead of him and under a box that his head meets; each skipped contact is logged.
TEST_F(AutoPlay, PassesThroughBoxesAheadAndAboveWhileJumpsRemain) {
    struct Case {
        const char* obstacle;
        std::string record;
        const char* logLine;
    };
    const Case cases[] = {
        {"box ahead", stageRecord(1, 85, kGroundTop - 3, 4, 6), "TEST AUTO X"},
        {"box overhead", stageRecord(1, 85, 46.5f, 6, 5, 100), "TEST AUTO Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.obstacle);
        logLines.clear();
        startStage(twoHazardsAndWall());
        failAtTheWall();
        const float failedAt = run().courier.pcPos.x;
        // The stage file changes under the replay: the next attempt meets a box the last one never saw.
        rewriteStage(twoHazardsAndWall() + c.record);
        restart();
        startByAuto();
        ASSERT_TRUE(framesUntil([&] { return run().courier.pcBox->isHit; }));
        EXPECT_FLOAT_EQ(run().courier.pcPos.x, failedAt) << "killed only by the wall, after the last jump";
        EXPECT_GT(logCount(c.logLine), 0);
    }
}

TEST_F(AutoPlay, HazardsStayFatal) {
    startStage(twoHazardsAndWall());
    failAtTheWall();
    rewriteStage(twoHazardsAndWall() + hazardAt(85));
    restart();
    startByAuto();
    ASSERT_TRUE(framesUntil([&] { return run().courier.pcBox->isHit; }));
    EXPECT_TRUE(run().death.isHazardHit);
    EXPECT_LT(run().courier.pcPos.x, 85.0f);
    EXPECT_FALSE(run().autoPlay.autoJumpFrames.empty()) << "inside the window of immunity";
}

TEST_F(AutoPlay, ImmunityEndsWithTheLastReplayedJump) {
    startStage(twoHazardsAndWall());
    failAtTheWall();
    rewriteStage(twoHazardsAndWall() + stageRecord(1, 135, kGroundTop - 3, 4, 6));
    restart();
    startByAuto();
    ASSERT_TRUE(framesUntil([&] { return run().courier.pcBox->isHit; }));
    EXPECT_TRUE(run().autoPlay.autoJumpFrames.empty());
    EXPECT_LT(run().courier.pcPos.x, 135.0f) << "the box after the last jump kills, well before the failure";
    EXPECT_EQ(logCount("TEST AUTO X"), 0);
}

// The wall that killed is passed at the failure x itself and kills 1.5 beyond it. The recorded attempt
// cannot leave a jump for after its own death, so the test adds one far ahead to keep the window open.
TEST_F(AutoPlay, ImmunityHoldsAtTheFailureAndEndsOnePointFiveBeyond) {
    startStage(twoHazardsAndWall());
    failAtTheWall();
    restart();
    const float failureX = run().death.deadPosX / 10.0f;
    run().autoPlay.autoJumpFrames.push_back(1000000);
    startByAuto();
    std::deque<float> passedAt;
    ASSERT_TRUE(framesUntil([&] {
        const int skipped = logCount("TEST AUTO X");
        if (static_cast<int>(passedAt.size()) < skipped)
            passedAt.push_back(run().courier.pcPos.x - kRunStepPerFrame);
        return run().courier.pcBox->isHit;
    }));
    ASSERT_FALSE(passedAt.empty());
    EXPECT_NEAR(passedAt.front(), failureX, 1e-3f) << "the contact at the failure x is skipped";
    for (float x : passedAt) EXPECT_LT(x, failureX + 1.5f);
    EXPECT_GE(run().courier.pcPos.x, failureX + 1.5f);
    EXPECT_LT(run().courier.pcPos.x - kRunStepPerFrame, failureX + 1.5f)
        << "the first frame beyond the window";
}

// An attempt whose last input is a jump outside a guide window replays without that jump; a later
// kick or slide keeps it.
TEST_F(AutoPlay, OffGuideLastJumpIsDropped) {
    enum class After { Nothing, Kick, Slide };
    struct Case {
        const char* name;
        float jumpX;  // the guide's jump area is at 99.6, its window 96.6 … 102.6
        After after;
        bool kept;
    };
    const Case cases[] = {
        {"off the guide, last", 80.0f, After::Nothing, false},
        {"off the guide, then a kick", 80.0f, After::Kick, true},
        {"off the guide, then a slide", 80.0f, After::Slide, true},
        {"on the guide, last", 99.0f, After::Nothing, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startStage(hazardAt(40) + stageRecord(999, 100, 30, 4, 4) + killingWall());
        startByTouch();
        runTo(31.5f);
        jumpNow();
        runTo(c.jumpX - kRunStepPerFrame);
        jumpNow();
        ASSERT_EQ(run().input.jumpFrames.size(), 2u);
        EXPECT_EQ(run().jumpGuide.isJumpOffGuide, c.jumpX < 96.6f);
        runTo(130.0f);
        if (c.after == After::Kick) tap(880, 400);
        if (c.after == After::Slide) tap(kSlideStrip.x, kSlideStrip.y);
        const std::deque<int> jumps = run().input.jumpFrames;
        dieAndWait();
        restart();
        EXPECT_FALSE(run().jumpGuide.isJumpOffGuide);
        std::deque<int> expected = jumps;
        if (!c.kept) expected.pop_back();
        EXPECT_EQ(run().autoPlay.autoJumpFrames, expected);
        startByAuto();
        ASSERT_TRUE(framesUntil([&] { return run().death.isDie; }));
        EXPECT_EQ(run().input.jumpFrames, expected) << "only the kept jumps are made again";
    }
}

// A held jump touch jumps again at each landing, also while a slide has begun in the air. In the replay
// that jump finds the courier sliding: he stands up (a recorded slide end) and jumps in the same frame.
// The slide end of the attempt then finds him standing and is only used up.
TEST_F(AutoPlay, ReplayedJumpDuringASlideStandsUpFirst) {
    startStage(hazardAt(250));
    startByTouch();
    runTo(40.0f);
    game.touch(engine::TouchPhase::Began, 1, {100, 400});
    ASSERT_TRUE(
        framesUntil([&] { return run().input.jumpFrames.size() == 2 && run().courier.jumpFrame == 8; }, 200));
    game.touch(engine::TouchPhase::Began, kSlideFinger, kSlideStrip);
    ASSERT_TRUE(framesUntil([&] { return run().input.jumpFrames.size() == 3; }, 100));
    ASSERT_TRUE(run().courier.isSlide) << "this jump began while sliding";
    const int jumpWhileSliding = run().input.jumpFrames.back();
    game.touch(engine::TouchPhase::Ended, 1, {100, 400});
    frames();
    game.touch(engine::TouchPhase::Ended, kSlideFinger, kSlideStrip);
    frames();
    ASSERT_EQ(run().input.slideUpFrames.size(), 1u);
    const int slideEnd = run().input.slideUpFrames.back();
    ASSERT_GT(slideEnd, jumpWhileSliding);
    dieAndWait();
    restart();
    startByAuto();

    ASSERT_TRUE(framesUntil([&] { return run().clocks.playFrame == jumpWhileSliding - 1; }, 400));
    ASSERT_TRUE(run().courier.isSlide);
    frames();
    EXPECT_FALSE(run().courier.isSlide);
    EXPECT_FLOAT_EQ(run().courier.pcBox->height, kStandHeight);
    EXPECT_TRUE(run().courier.isJump);
    EXPECT_EQ(run().input.jumpFrames.back(), jumpWhileSliding);
    EXPECT_EQ(run().input.slideUpFrames.back(), jumpWhileSliding)
        << "the stand-up is recorded as a slide end";

    ASSERT_TRUE(framesUntil([&] { return run().clocks.playFrame == slideEnd; }, 100));
    EXPECT_TRUE(run().autoPlay.autoSlideUpFrames.empty());
    EXPECT_FALSE(run().courier.isSlide);
    EXPECT_EQ(run().input.slideUpFrames.size(), 1u) << "a slide end while standing records nothing";
}

// Any touch in auto-play hands the control back with "Auto기능 해제!!" and then acts by its place.
TEST_F(AutoPlay, TouchEndsAutoPlayAndActsInTheSameTouch) {
    struct Case {
        const char* region;
        engine::Vec2 at;
        bool CourierState::*acting;
    };
    const Case cases[] = {
        {"jump half", {100, 400}, &CourierState::isJump},
        {"kick half", {880, 400}, &CourierState::isKick},
        {"slide strip", kSlideStrip, &CourierState::isSlide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        startStage(hazardAt(400));  // far: no notice before the touch
        startByTouch();
        dieAndWait();
        restart();
        startByAuto();
        runTo(60.0f);
        ASSERT_TRUE(run().autoPlay.isAuto);
        ASSERT_TRUE(layerChild(kTagAutoIndicator)->isVisible());
        game.touch(engine::TouchPhase::Began, 5, c.at);
        frames(2);
        EXPECT_FALSE(run().autoPlay.isAuto);
        EXPECT_FALSE(layerChild(kTagAutoIndicator)->isVisible());
        EXPECT_TRUE(run().view.pcTalkBox->isVisible());
        EXPECT_EQ(pcTalkText(), "Auto기능 해제!!");
        EXPECT_TRUE(run().courier.*c.acting);
        game.touch(engine::TouchPhase::Ended, 5, c.at);
        frames();
    }
}

TEST_F(AutoPlay, TouchWhileDyingEndsAutoPlayAndDoesNothingMore) {
    startStage(hazardAt(100));
    startByTouch();
    dieAndWait();
    restart();
    startByAuto();
    ASSERT_TRUE(framesUntil([&] { return run().death.isDie; }));
    tap(880, 400);
    EXPECT_FALSE(run().autoPlay.isAuto);
    EXPECT_EQ(pcTalkText(), "Auto기능 해제!!");
    EXPECT_TRUE(run().input.kickFrames.empty());
    EXPECT_FALSE(run().courier.isKick);
    dieAndWait();
}

// One item per use, written to the store at once; at 0 the button is not offered and a use leaves 0.
TEST_F(AutoPlay, SpendsOneItemSavedAtOnceAndNeverBelowZero) {
    startStage(hazardAt(100));
    EXPECT_FALSE(run().view.menu->getChildByTag(kTagAutoItem)->isVisible()) << "never at the first attempt";
    startByTouch();
    dieAndWait();
    CATO = 1;
    restart();
    ASSERT_TRUE(run().view.menu->getChildByTag(kTagAutoItem)->isVisible());
    startByAuto();
    EXPECT_EQ(CATO, 0);
    EXPECT_FALSE(run().view.menu->getChildByTag(kTagAutoItem)->isVisible());
    EXPECT_FALSE(layerChild(kTagAutoCountPanel)->isVisible());
    EXPECT_EQ(frameOf(layerChild(kTagAutoCountPanel)->getChildren().back()), "img_ui_stage_auton_0.png");
    engine::UserDefault::setDataFolder(game.engine().dataFolder());  // read the store back from disk
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("CATO", -1), 0);

    dieAndWait();
    restart();
    EXPECT_FALSE(run().view.menu->getChildByTag(kTagAutoItem)->isVisible());
    EXPECT_FALSE(layerChild(kTagAutoCountPanel)->isVisible());
    run().clickAuto(nullptr);
    EXPECT_EQ(CATO, 0);
    engine::UserDefault::setDataFolder(game.engine().dataFolder());
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("CATO", -1), 0);
}

// A stock of any size the store holds loses only the item spent (a cap of 9999 once read 12000 as
// 9999 and saved 9998 after one use), and the panel shows every digit.
TEST_F(AutoPlay, ALargeStockLosesOnlyTheItemSpent) {
    startStage(hazardAt(100));
    startByTouch();
    dieAndWait();
    engine::UserDefault::getInstance()->setBoolForKey("INI", true);
    engine::UserDefault::getInstance()->setIntegerForKey("CATO", 12000);
    UtilsImage::loadCATO();
    ASSERT_EQ(CATO, 12000);
    restart();
    startByAuto();
    EXPECT_EQ(CATO, 11999);
    std::string digits;
    for (engine::Node* child : layerChild(kTagAutoCountPanel)->getChildren()) {
        const std::string frame = frameOf(child);
        const std::string prefix = "img_ui_stage_auton_";
        if (frame.rfind(prefix, 0) == 0) digits += frame.substr(prefix.size(), 1);
    }
    EXPECT_EQ(digits, "11999");
    engine::UserDefault::setDataFolder(game.engine().dataFolder());
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("CATO", -1), 11999);
}

// A keyboard or pad player reaches the auto button too: Return and the pad's Y press it while it shows,
// and the run's own keys (Space here) still start a plain attempt.
struct PlainPressCase {
    const char* name;
    SDL_Event down;
    SDL_Event up;
};

void PrintTo(const PlainPressCase& c, std::ostream* out) {
    *out << c.name;
}

SDL_Event keyEvent(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event padEvent(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    return e;
}

class AutoByKeys : public AutoPlay, public ::testing::WithParamInterface<PlainPressCase> {
protected:
    void send(const SDL_Event& event) {
        std::vector<engine::PlatformEvent> out;
        translator.translate(event, engine::Size(960, 640), out);
        for (const engine::PlatformEvent& report : out)
            engine::Director::getInstance()->handlePlatformEvent(report);
    }
    void press(const SDL_Event& down, const SDL_Event& up) {
        send(down);
        frames();
        send(up);
        frames();
    }
    engine::SdlInputTranslator translator;
};

TEST_P(AutoByKeys, PressTheAutoButtonWhileItShows) {
    startStage(hazardAt(100));
    CATO = 2;
    press(GetParam().down, GetParam().up);
    EXPECT_FALSE(run().status.isStart) << "no auto button before a death: the press does nothing";
    startByTouch();
    dieAndWait();
    restart();
    ASSERT_TRUE(run().view.menu->getChildByTag(kTagAutoItem)->isVisible());
    press(GetParam().down, GetParam().up);
    EXPECT_TRUE(run().autoPlay.isAuto);
    EXPECT_EQ(CATO, 1);

    dieAndWait();
    restart();
    ASSERT_TRUE(run().view.menu->getChildByTag(kTagAutoItem)->isVisible());
    press(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE), keyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE));
    EXPECT_TRUE(run().status.isStart);
    EXPECT_FALSE(run().autoPlay.isAuto) << "the jump key starts a plain attempt";
    EXPECT_EQ(CATO, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AutoByKeys,
    ::testing::Values(PlainPressCase{"Return", keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN),
                                     keyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN)},
                      PlainPressCase{"PadY", padEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y),
                                     padEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_Y)}),
    [](const auto& info) { return std::string(info.param.name); });

// Within 150 units of the place of failure the indicator blinks ten times over 2.66 s.
TEST_F(AutoPlay, IndicatorBlinksNearThePlaceOfFailure) {
    startStage(hazardAt(300));
    startByTouch();
    dieAndWait();
    restart();
    const float failureX = run().death.deadPosX / 10.0f;
    startByAuto();
    engine::Node* indicator = layerChild(kTagAutoIndicator);
    ASSERT_TRUE(framesUntil([&] {
        EXPECT_EQ(indicator->numberOfRunningActions(), run().autoPlay.isAutoNearEnd ? 1u : 0u);
        return run().autoPlay.isAutoNearEnd;
    }));
    EXPECT_LE(failureX - run().courier.pcPos.x, 150.0f);
    EXPECT_GT(failureX - (run().courier.pcPos.x - kRunStepPerFrame), 150.0f);
    int hiddenFrames = 0;
    for (int i = 0; i < 160; ++i) {
        frames();
        hiddenFrames += !indicator->isVisible();
    }
    EXPECT_EQ(indicator->numberOfRunningActions(), 0u);
    EXPECT_TRUE(indicator->isVisible());
    EXPECT_NEAR(hiddenFrames, 80, 10) << "hidden half of the time of the blinking";
}

}  // namespace
