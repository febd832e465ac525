// The courier's movement: grading against the jump guide, the jump tables and their end, the spring
// jump, the slide body and the look after deaths.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/objBox.h"
#include "engine/base/Array.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "mechanics/RunConstants.h"
#include "tests/game/run/RunFixture.h"

namespace {

using CourierMovement = RunFixture;

// The half extents of the courier's one fixture.
b2Vec2 fixtureHalfSize(const gameRun& run) {
    const auto* shape =
        static_cast<const b2PolygonShape*>(run.courier.pcBox->body->GetFixtureList()->GetShape());
    b2Vec2 max(0, 0);
    for (int i = 0; i < shape->m_count; ++i) {
        max.x = std::max(max.x, shape->m_vertices[i].x);
        max.y = std::max(max.y, shape->m_vertices[i].y);
    }
    return max;
}

// A jump wished at courier x = A + offset against the guide at A, set directly.
TEST_F(CourierMovement, GradesTheTakeOffAgainstTheGuide) {
    struct Case {
        float offset;
        int timing;
        bool offGuide;
        bool guideUsed;     // the guide was taken: the next one is current
        float firstHeight;  // pixels above the take-off in the first frame: the chosen table
    };
    const Case cases[] = {
        {-3.5f, 0, true, false, 32}, {-3.0f, 1, false, true, 25}, {-1.5f, 1, false, true, 25},
        {-1.0f, 0, false, true, 32}, {0.0f, 0, false, true, 32},  {1.0f, 0, false, true, 32},
        {1.5f, 2, false, true, 38},  {3.0f, 2, false, true, 38},  {3.5f, 0, true, true, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        startAndStand();
        const float area = run().courier.pcPos.x + 10.0f;
        const float next = area + 40.0f;
        run().jumpGuide.nextJumpArea = area;
        run().jumpGuide.jumpAreas = {next};
        run().jumpGuide.isJumpOffGuide = !c.offGuide;
        teleport(area + c.offset, run().courier.pcPos.y);
        const float takeOffY = run().courier.pcBox->sprite->getPositionY();
        run().input.isJumpTouch = true;
        frames();
        ASSERT_TRUE(run().courier.isJump);
        EXPECT_EQ(run().jumpGuide.jumpTiming, c.timing);
        EXPECT_EQ(run().jumpGuide.isJumpOffGuide, c.offGuide);
        EXPECT_FLOAT_EQ(run().jumpGuide.nextJumpArea, c.guideUsed ? next : area);
        EXPECT_FLOAT_EQ(run().courier.jumpStartY, takeOffY);
        EXPECT_NEAR(run().courier.pcBox->sprite->getPositionY() - takeOffY, c.firstHeight, 1e-3f);
        EXPECT_EQ(run().input.jumpFrames.size(), 1u);
    }
}

TEST_F(CourierMovement, DropsAGuideLeftMoreThan20Behind) {
    startAndStand();
    const float x = run().courier.pcPos.x;
    run().jumpGuide.nextJumpArea = x - 20.5f;
    run().jumpGuide.jumpAreas = {x - 1.5f};  // late against this one
    run().input.isJumpTouch = true;
    frames();
    EXPECT_EQ(run().jumpGuide.jumpTiming, 2);
    EXPECT_FALSE(run().jumpGuide.isJumpOffGuide);
    EXPECT_FLOAT_EQ(run().jumpGuide.nextJumpArea, 0.0f);  // both used up
}

TEST_F(CourierMovement, AJumpWithNoGuideLeftIsUngraded) {
    for (bool offBefore : {false, true}) {
        startAndStand();
        run().jumpGuide.nextJumpArea = 0.0f;
        run().jumpGuide.isJumpOffGuide = offBefore;
        run().input.isJumpTouch = true;
        frames();
        ASSERT_TRUE(run().courier.isJump);
        EXPECT_EQ(run().jumpGuide.jumpTiming, 0);
        EXPECT_EQ(run().jumpGuide.isJumpOffGuide, offBefore);
    }
}

// Taking off from a ledge: after the table's 24 entries the courier falls 25 px a frame.
TEST_F(CourierMovement, FallsAfterTheLastTableEntry) {
    startAndStand();
    const float x = run().courier.pcPos.x;
    const float ledgeTop = 30.0f;
    addBox(1, -1, x - 2.0f, ledgeTop + 2.0f, 5.0f, 2.0f);  // ends 3 ahead of the courier
    teleport(x, ledgeTop - run().courier.pcBox->height / 2 + 0.01f);
    const float takeOffY = run().courier.pcBox->sprite->getPositionY();
    run().input.isJumpTouch = true;
    frames();  // take-off: table entry 0
    ASSERT_TRUE(run().courier.isJump);
    run().input.isJumpTouch = false;
    frames(22);  // entries 1 … 22
    const float expected[] = {
        0 + 5,    // entry 23 (the table's last, 0 px) plus the 5 px lift
        0 + 5,    // first frame after the table: 0 px fallen
        -25 + 5,  // then 25 px a frame
        -50 + 5,
    };
    for (float height : expected) {
        frames();
        ASSERT_TRUE(run().courier.isJump);
        EXPECT_NEAR(run().courier.pcBox->sprite->getPositionY() - takeOffY, height, 1e-3f)
            << "jump frame " << run().courier.jumpFrame;
    }
}

// Landing on a spring pad throws the courier up at once, in the middle of another jump and without a
// jump wish.
TEST_F(CourierMovement, SpringPadStartsAJumpInTheMiddleOfAnother) {
    startAndStand();
    teleport(run().courier.pcPos.x, 20.0f);
    frames(2);
    run().courier.isJump = true;
    run().courier.jumpFrame = 12;
    run().courier.jumpGrace = 1;
    run().jumpGuide.jumpTiming = 0;
    run().courier.jumpStartY = run().courier.pcBox->sprite->getPositionY() - 100.0f;
    run().input.isJumpTouch = false;
    run().jumpGuide.isJumpOffGuide = true;
    teleport(run().courier.pcPos.x, run().courier.pcPos.y);
    addBox(1, run::kKindSpringPad, run().courier.pcPos.x, feetY() + 1.0f - 0.01f, 2.0f, 1.0f);
    const float beforeY = run().courier.pcBox->sprite->getPositionY();
    const std::size_t jumps = run().input.jumpFrames.size();
    frames();
    EXPECT_TRUE(run().courier.isJump);
    EXPECT_TRUE(run().moves.isSpringJump);
    EXPECT_FALSE(run().moves.isSpringReady);
    EXPECT_EQ(run().courier.jumpFrame, 1);
    EXPECT_FLOAT_EQ(run().courier.jumpStartY, beforeY);
    EXPECT_NEAR(run().courier.pcBox->sprite->getPositionY() - beforeY, run::jumpSM[0], 1e-3f);
    EXPECT_EQ(run().input.jumpFrames.size(), jumps + 1);
    EXPECT_TRUE(run().jumpGuide.isJumpOffGuide);  // not graded
    for (int frame = 1; frame < 8; ++frame) {
        frames();
        EXPECT_NEAR(run().courier.pcBox->sprite->getPositionY() - beforeY, run::jumpSM[frame], 1e-3f);
    }
}

TEST_F(CourierMovement, SlideLowersTheBodyAndStandingUpRaisesItsCentre) {
    startAndStand();
    touchBegan(4, 700, 50);
    frames();
    ASSERT_TRUE(run().courier.isSlide);
    EXPECT_FLOAT_EQ(run().courier.pcBox->height, 1.0f);
    EXPECT_NEAR(fixtureHalfSize(run()).y, 0.5f, 1e-5f);
    EXPECT_NEAR(fixtureHalfSize(run()).x, 2.0f, 1e-5f);
    EXPECT_EQ(run().courier.pcBox->sprite, run().courier.slideSprite);
    EXPECT_TRUE(run().courier.slideSprite->isVisible());
    EXPECT_FALSE(run().courier.runSprite->isVisible());
    ASSERT_EQ(run().input.slideFrames.size(), 1u);
    frames(10);
    // The low body has sunk onto the ground (top at 53.5).
    EXPECT_NEAR(run().courier.pcPos.y, 53.5f - 0.5f, 0.05f);

    const float lowY = run().courier.pcPos.y;
    run().courier.isSlide = false;
    run().changeBodyWith(false, true);
    EXPECT_FLOAT_EQ(run().courier.pcPos.y, lowY - 1.75f);
    EXPECT_FLOAT_EQ(run().courier.pcBox->body->GetPosition().y, lowY - 1.75f);
    EXPECT_NEAR(fixtureHalfSize(run()).y, 2.25f, 1e-5f);
    EXPECT_EQ(run().courier.pcBox->sprite, run().courier.runSprite);
    EXPECT_EQ(run().input.slideUpFrames.size(), 1u);
    EXPECT_TRUE(run().view.slideButton->isVisible());
    EXPECT_FALSE(run().view.slideButtonOn->isVisible());
}

TEST_F(CourierMovement, ChangesLookWithTheDeathsUpToTheFourth) {
    const struct {
        int deaths;
        std::string run0, kick3, slide0, die1Last, die0Last;
    } cases[] = {
        {0, "ani_pc_run_0.png", "ani_pc_kick_3.png", "ani_pc_sl_0.png", "ani_pc_die1_3.png",
         "ani_pc_die0_4.png"},
        {1, "ani_pc_run1_0.png", "ani_pc_kick1_3.png", "ani_pc_sl1_0.png", "ani_pc_die11_3.png",
         "ani_pc_die01_4.png"},
        {3, "ani_pc_run3_0.png", "ani_pc_kick3_3.png", "ani_pc_sl3_0.png", "ani_pc_die13_3.png",
         "ani_pc_die03_4.png"},
        {4, "ani_pc_run4_0.png", "ani_pc_kick4_3.png", "ani_pc_sl4_0.png", "ani_pc_die14_3.png",
         "ani_pc_die04_4.png"},
        {7, "ani_pc_run4_0.png", "ani_pc_kick4_3.png", "ani_pc_sl4_0.png", "ani_pc_die14_3.png",
         "ani_pc_die04_4.png"},
    };
    startRun();
    auto* cache = engine::SpriteFrameCache::getInstance();
    auto frameAt = [](engine::Array* frames, std::size_t i) { return frames->objectAtIndex(i); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deaths);
        run().death.dieCount = c.deaths;
        run().changePCAnimation();
        ASSERT_NE(cache->spriteFrameByName(c.run0), nullptr);
        ASSERT_EQ(run().pictures.runFrames->count(), 8u);
        EXPECT_EQ(frameAt(run().pictures.runFrames.get(), 0), cache->spriteFrameByName(c.run0));
        ASSERT_EQ(run().pictures.kickAniFrames->count(), 15u);
        for (std::size_t i = 3; i < 15; ++i) {
            EXPECT_EQ(frameAt(run().pictures.kickAniFrames.get(), i), cache->spriteFrameByName(c.kick3));
        }
        ASSERT_EQ(run().pictures.die1Frames->count(), 5u);
        EXPECT_EQ(frameAt(run().pictures.die1Frames.get(), 0), cache->spriteFrameByName(c.run0));
        EXPECT_EQ(frameAt(run().pictures.die1Frames.get(), 4), cache->spriteFrameByName(c.die1Last));
        ASSERT_EQ(run().pictures.die0Frames->count(), 6u);
        EXPECT_EQ(frameAt(run().pictures.die0Frames.get(), 5), cache->spriteFrameByName(c.die0Last));
        EXPECT_TRUE(run().courier.runSprite->isFrameDisplayed(cache->spriteFrameByName(c.run0)));
        EXPECT_TRUE(run().courier.slideSprite->isFrameDisplayed(cache->spriteFrameByName(c.slide0)));
    }
}

// The guide marks of stages 1 and 2 grow once the courier comes within reach, go once he is past,
// and the mark of a graded jump is hidden.
TEST_F(CourierMovement, GuideMarksGrowAndGo) {
    startAndStand();
    const float x = run().courier.pcPos.x;
    run().createGuideArray(x + 50.0f, 40.0f);
    run().createGuideArray(x + 200.0f, 40.0f);
    ASSERT_EQ(run().jumpGuide.guides->count(), 2u);
    auto* near = static_cast<objBox*>(run().jumpGuide.guides->objectAtIndex(0));
    auto* far = static_cast<objBox*>(run().jumpGuide.guides->objectAtIndex(1));
    ASSERT_NE(near->sprite, nullptr);
    EXPECT_FLOAT_EQ(near->x, 10.0f * (x + 50.0f));
    EXPECT_FLOAT_EQ(near->sprite->getScale(), 0.0f);
    frames(20);  // the marks grow over 0.2 s
    EXPECT_TRUE(near->isPassed);
    EXPECT_FLOAT_EQ(near->sprite->getScale(), 1.0f);
    EXPECT_FALSE(far->isPassed);
    run().guideUpAni(x + 50.0f - 0.4f);
    EXPECT_FALSE(near->sprite->isVisible());
    EXPECT_TRUE(far->sprite->isVisible());
    while (run().courier.pcPos.x - 20.0f <= x + 50.0f + 2.8f) frames();
    frames();
    EXPECT_EQ(run().jumpGuide.guides->count(), 1u);
    EXPECT_EQ(run().jumpGuide.guides->objectAtIndex(0), far);
}

// Every guide of stage 1 hides when the jump on it is graded: the area the grading compares with is
// the guide's x less 0.4, and the rounding of x to pixels and back must not put it outside.
TEST_F(CourierMovement, EveryGuideOfStageOneHidesOnItsJump) {
    startBuiltStage(1);
    std::vector<float> areas(run().jumpGuide.jumpAreas.begin(), run().jumpGuide.jumpAreas.end());
    if (run().jumpGuide.nextJumpArea > 0.0f) areas.insert(areas.begin(), run().jumpGuide.nextJumpArea);
    ASSERT_EQ(areas.size(), run().jumpGuide.guides->count());
    for (float area : areas) run().guideUpAni(area);
    for (engine::Ref* item : *run().jumpGuide.guides) {
        const auto* guide = static_cast<const objBox*>(item);
        ASSERT_NE(guide->sprite, nullptr);
        EXPECT_FALSE(guide->sprite->isVisible()) << "the guide at x " << guide->x / 10.0f;
    }
}

}  // namespace
