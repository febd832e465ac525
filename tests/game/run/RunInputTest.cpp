// Touches in the run: the regions and their order, two fingers, slides cut by a kick or a jump, and
// the recording of inputs.

#include <gtest/gtest.h>

#include "engine/base/Array.h"
#include "engine/platform/Director.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "mechanics/RunConstants.h"
#include "tests/game/run/RunFixture.h"

namespace {

using RunInput = RunFixture;

enum class Region { None, Jump, Slide, Kick };

Region actionOf(const gameRun& run) {
    if (run.input.isJumpTouch) return Region::Jump;
    if (run.courier.isSlide) return Region::Slide;
    if (run.courier.isKick) return Region::Kick;
    return Region::None;
}

TEST_F(RunInput, TouchRegionsInTheirOrder) {
    const struct {
        float x, y;
        Region region;
    } cases[] = {
        {150, 500, Region::None},  // the pause corner comes first
        {150, 640, Region::None}, {151, 500, Region::Jump}, {150, 499, Region::Jump},
        {480, 300, Region::Jump}, {480, 0, Region::Jump},   {596, 100, Region::Slide},
        {816, 0, Region::Slide},  {700, 50, Region::Slide}, {817, 50, Region::Kick},
        {595, 50, Region::Kick},  {700, 101, Region::Kick}, {481, 600, Region::Kick},
    };
    int finger = 0;  // a new finger for each case: the last one is still held
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        startAndStand();
        const std::size_t kicks = run().input.kickFrames.size();
        const std::size_t slides = run().input.slideFrames.size();
        ++finger;
        touchBegan(finger, c.x, c.y);
        frames();
        EXPECT_EQ(actionOf(run()), c.region);
        EXPECT_EQ(run().input.kickFrames.size(), kicks + (c.region == Region::Kick ? 1 : 0));
        EXPECT_EQ(run().input.slideFrames.size(), slides + (c.region == Region::Slide ? 1 : 0));
        EXPECT_EQ(run().input.jumpTouchId, c.region == Region::Jump ? finger : run::kNoTouch);
        EXPECT_EQ(run().input.actionTouchId,
                  c.region == Region::Slide || c.region == Region::Kick ? finger : run::kNoTouch);
    }
}

// A touch in a bar beside the letterboxed picture comes at the picture's edge, marked: the left bar
// is the jump half (even at the pause corner's height), the right bar the kick half and, at its
// bottom, the slide strip.
TEST_F(RunInput, SideBarTouchesAreTheirSidesHalf) {
    const struct {
        float x, y;
        Region region;
    } cases[] = {
        {0, 600, Region::Jump},
        {0, 50, Region::Jump},
        {960, 300, Region::Kick},
        {960, 50, Region::Slide},
    };
    int finger = 200;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        startAndStand();
        engine::PlatformEvent touch;
        touch.kind = engine::PlatformEvent::Kind::Touch;
        touch.phase = engine::TouchPhase::Began;
        touch.touchId = ++finger;
        touch.location = engine::Vec2(c.x, c.y);
        touch.inSideBar = true;
        engine::Director::getInstance()->handlePlatformEvent(touch);
        frames();
        EXPECT_EQ(actionOf(run()), c.region);
        EXPECT_FALSE(run().status.isPaused);
    }
}

TEST_F(RunInput, TheFirstTouchOnlyStartsTheRun) {
    int finger = 0;
    for (const engine::Vec2 point : {engine::Vec2(100, 300), engine::Vec2(700, 50), engine::Vec2(880, 400)}) {
        startRun();
        touchBegan(++finger, point.x, point.y);
        frames();
        EXPECT_TRUE(run().status.isStart);
        EXPECT_EQ(actionOf(run()), Region::None);
        EXPECT_TRUE(run().input.kickFrames.empty());
        EXPECT_TRUE(run().input.slideFrames.empty());
        EXPECT_GT(run().courier.runSprite->numberOfRunningActions(), 0u);  // the running animation
    }
}

TEST_F(RunInput, EachFingerEndsOnlyItsOwnAction) {
    for (bool jumpFingerFirst : {true, false}) {
        SCOPED_TRACE(jumpFingerFirst ? "jump finger lifted first" : "slide finger lifted first");
        startAndStand();
        touchBegan(1, 100, 300);
        touchBegan(2, 700, 50);
        frames();
        ASSERT_TRUE(run().input.isJumpTouch);
        ASSERT_TRUE(run().courier.isSlide);
        if (jumpFingerFirst) {
            touchEnded(1, 100, 300);
            frames();
            EXPECT_FALSE(run().input.isJumpTouch);
            EXPECT_TRUE(run().courier.isSlide);
            EXPECT_TRUE(run().view.jumpButton->isVisible());
            touchEnded(2, 700, 50);
            frames();
            EXPECT_FALSE(run().courier.isSlide);
        } else {
            touchEnded(2, 700, 50);
            frames();
            EXPECT_FALSE(run().courier.isSlide);
            EXPECT_TRUE(run().input.isJumpTouch);
            touchEnded(1, 100, 300);
            frames();
            EXPECT_FALSE(run().input.isJumpTouch);
        }
        EXPECT_EQ(run().input.jumpTouchId, run::kNoTouch);
        EXPECT_EQ(run().input.actionTouchId, run::kNoTouch);
        EXPECT_EQ(run().input.slideUpFrames.size(), 1u);
    }
}

// The courier slides; a second finger kicks or jumps and stands him up first.
TEST_F(RunInput, KickOrJumpCutsASlide) {
    const struct {
        const char* what;
        float x, y;
    } cases[] = {{"kick", 880, 400}, {"jump", 100, 300}};
    int finger = 0;  // new fingers for each case: the last ones are still held
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startAndStand();
        touchBegan(++finger, 700, 50);
        frames(3);
        ASSERT_TRUE(run().courier.isSlide);
        const int slideEnd = run().clocks.playFrame;  // touches come before the frame's update counts
        touchBegan(++finger, c.x, c.y);
        frames();
        EXPECT_FALSE(run().courier.isSlide);
        EXPECT_FLOAT_EQ(run().courier.pcBox->height, run::kStandHeight);
        ASSERT_EQ(run().input.slideUpFrames.size(), 1u);
        EXPECT_EQ(run().input.slideUpFrames.front(), slideEnd);
        if (c.x > 480) {
            EXPECT_TRUE(run().courier.isKick);
            EXPECT_EQ(run().courier.pcBox->sprite, run().courier.kickSprite);
            EXPECT_EQ(run().input.kickFrames.size(), 1u);
        } else {
            EXPECT_TRUE(run().input.isJumpTouch);
            EXPECT_TRUE(run().courier.isJump);  // standing, so the jump starts in that frame
        }
    }
}

TEST_F(RunInput, KickRunsItsAnimationThenEnds) {
    startAndStand();
    touchBegan(3, 880, 400);
    frames();
    ASSERT_TRUE(run().courier.isKick);
    EXPECT_TRUE(run().courier.kickSprite->isVisible());
    EXPECT_FALSE(run().courier.runSprite->isVisible());
    EXPECT_TRUE(run().view.kickButtonOn->isVisible());
    EXPECT_FLOAT_EQ(run().moves.kickStartX, run().courier.pcPos.x - run::kRunStepPerFrame);
    frames(23);  // 15 frames of 0.02 s and 0.1 s: 0.4 s in all
    EXPECT_TRUE(run().courier.isKick);
    frames();
    EXPECT_FALSE(run().courier.isKick);
    EXPECT_EQ(run().courier.pcBox->sprite, run().courier.runSprite);
    EXPECT_TRUE(run().courier.runSprite->isVisible());
    EXPECT_TRUE(run().view.kickButton->isVisible());
    EXPECT_FALSE(run().view.kickButtonOn->isVisible());
}

// Every kick shows its first frame on the frame of its touch, not the last kick's end pose; the kick
// still lasts its 24 frames.
TEST_F(RunInput, EachKickShowsItsFirstFrameAtOnce) {
    startAndStand();
    const auto* firstFrame =
        static_cast<const engine::SpriteFrame*>(run().pictures.kickAniFrames->objectAtIndex(0));
    for (int kick = 0; kick < 2; ++kick) {
        SCOPED_TRACE(kick);
        touchBegan(3, 880, 400);
        frames();
        touchEnded(3, 880, 400);
        EXPECT_TRUE(run().courier.kickSprite->isVisible());
        EXPECT_TRUE(run().courier.kickSprite->isFrameDisplayed(firstFrame));
        frames(23);
        EXPECT_TRUE(run().courier.isKick);
        frames();
        EXPECT_FALSE(run().courier.isKick);
        frames(10);
    }
}

// A slide cuts a kick short: the kick's end never comes, and the kick button is back at rest at once
// and stays so.
TEST_F(RunInput, ASlideCuttingAKickPutsTheKickButtonAtRest) {
    startAndStand();
    touchBegan(3, 880, 400);
    frames(5);
    ASSERT_TRUE(run().view.kickButtonOn->isVisible());
    touchBegan(4, 700, 50);
    frames();
    ASSERT_TRUE(run().courier.isSlide);
    EXPECT_FALSE(run().courier.isKick);
    for (int i = 0; i < 40; ++i) {
        EXPECT_TRUE(run().view.kickButton->isVisible()) << "frame " << i;
        EXPECT_FALSE(run().view.kickButtonOn->isVisible()) << "frame " << i;
        EXPECT_TRUE(run().view.slideButtonOn->isVisible()) << "frame " << i;
        frames();
    }
}

// A tap that begins and ends before one frame's update (a burst of events in one frame) acts as a
// touch held for that one frame: standing, the courier jumps; in the air, nothing, and the wish does
// not outlive the frame to jump at the landing.
TEST_F(RunInput, ATapWithinOneFrameActsOnce) {
    const struct {
        const char* what;
        bool inTheAir;
        bool jumps;
    } cases[] = {{"standing", false, true}, {"in the air", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startAndStand();
        if (c.inTheAir) {
            teleport(run().courier.pcPos.x, run().courier.pcPos.y - 3.0f);
            frames();
            ASSERT_EQ(run().courier.isAir, 1);
        }
        touchAt(engine::TouchPhase::Began, 5, 100, 300, 1);
        touchAt(engine::TouchPhase::Ended, 5, 100, 300, 1);
        frames();
        EXPECT_EQ(run().courier.isJump, c.jumps);
        EXPECT_EQ(run().input.jumpFrames.size(), c.jumps ? 1u : 0u);
        EXPECT_FALSE(run().input.isJumpTouch);
        EXPECT_TRUE(run().view.jumpButton->isVisible());
        EXPECT_FALSE(run().view.jumpButtonOn->isVisible());
        frames(60);
        EXPECT_EQ(run().input.jumpFrames.size(), c.jumps ? 1u : 0u) << "the wish outlived its frame";
    }
}

// A held jump touch jumps again at each landing, recording each jump when it starts.
TEST_F(RunInput, HeldJumpJumpsAgainAtEachLanding) {
    startAndStand();
    touchBegan(1, 100, 300);
    int jumps = 0;
    int previousFrame = -1;
    for (int i = 0; i < 90; ++i) {
        frames();
        if (run().courier.isJump && run().courier.jumpFrame == 1) {  // a jump started in this frame
            ++jumps;
            ASSERT_FALSE(run().input.jumpFrames.empty());
            EXPECT_GT(run().input.jumpFrames.back(), previousFrame);
            previousFrame = run().input.jumpFrames.back();
        }
    }
    EXPECT_GE(jumps, 2);
    EXPECT_EQ(run().input.jumpFrames.size(), static_cast<std::size_t>(jumps));
}

}  // namespace
