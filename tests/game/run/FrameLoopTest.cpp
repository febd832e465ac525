// The run's frame loop: the two world steps, playFrame, and the contact walk that tells landings from
// fatal and harmless contacts.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "mechanics/RunConstants.h"
#include "tests/game/run/RunFixture.h"

namespace {

using FrameLoop = RunFixture;

TEST_F(FrameLoop, StepsTheWorldTwicePerFrame) {
    startAndStand();
    teleport(run().courier.pcPos.x, 10.0f);  // high above the ground: a free fall
    frames(2);                               // the first step after the move starts from rest
    float previousY = run().courier.pcPos.y;
    for (int i = 0; i < 5; ++i) {
        frames();
        EXPECT_NEAR(run().courier.pcPos.y - previousY, 2 * run::kWorldStep * run::kSinkSpeed, 1e-3f)
            << "frame " << i;
        previousY = run().courier.pcPos.y;
    }
}

TEST_F(FrameLoop, CountsPlayFramesOnlyPastX20) {
    startRun();
    touchBegan(1, 700, 300);
    frames();
    ASSERT_TRUE(run().status.isStart);
    while (run().courier.pcPos.x <= 20.0f) {
        frames();
        ASSERT_EQ(run().clocks.playFrame, 0) << "at x " << run().courier.pcPos.x;
    }
    frames();  // the first frame that begins beyond x 20
    EXPECT_EQ(run().clocks.playFrame, 1);
    frames(10);
    EXPECT_EQ(run().clocks.playFrame, 11);
}

TEST_F(FrameLoop, NothingMovesBeforeTheFirstTouch) {
    startRun();
    frames(30);
    EXPECT_FALSE(run().status.isStart);
    EXPECT_FLOAT_EQ(run().courier.pcPos.x, run::kStartX);
    EXPECT_EQ(run().clocks.playFrame, 0);
}

// A landing needs a two-point manifold: the apex of a diamond gives one point.
TEST_F(FrameLoop, OnePointLandingNeitherEndsNorStartsAJump) {
    struct Case {
        const char* floor;
        float angle;
        float halfSize;
        bool lands;
    };
    const Case cases[] = {
        {"flat box", 0.0f, 2.0f, true},
        {"diamond", 0.785398f, 2.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor);
        startAndStand();
        teleport(run().courier.pcPos.x, 20.0f);
        frames(2);
        ASSERT_EQ(run().courier.isAir, 1);
        const float apex = c.angle == 0.0f ? c.halfSize : c.halfSize * 1.41421356f;
        // The floor's top reaches 0.01 into the courier's feet where the next step begins.
        objBox* floor = addBox(run::kTypeSolid, -1, run().courier.pcPos.x, feetY() + apex - 0.01f, c.halfSize,
                               c.halfSize, false, c.angle);
        const float groundTop = run().camera.standSurfaceY;
        run().input.isJumpTouch = true;
        frames();
        EXPECT_EQ(run().courier.isJump, c.lands);
        EXPECT_FLOAT_EQ(run().camera.standSurfaceY, c.lands ? floor->y - floor->height / 2 : groundTop);
    }
}

TEST_F(FrameLoop, AirStaysSetWithoutALanding) {
    startAndStand();
    teleport(run().courier.pcPos.x, 10.0f);
    run().input.isJumpTouch = true;
    for (int i = 0; i < 5; ++i) {
        frames();
        EXPECT_EQ(run().courier.isAir, 1);
        EXPECT_FALSE(run().courier.isJump) << "a jump started in the air, frame " << i;
    }
}

// jumpGrace keeps the first two frames of a jump from being ended by a landing.
TEST_F(FrameLoop, JumpGraceHoldsOffTheLanding) {
    const struct {
        int grace;
        bool jumpGoesOn;
    } cases[] = {{2, true}, {1, true}, {0, false}};
    startAndStand();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grace);
        run().courier.isJump = true;
        run().courier.jumpGrace = c.grace;
        run().courier.isAir = 1;
        run().stepWorld();
        run().walkContacts();
        EXPECT_EQ(run().courier.isJump, c.jumpGoesOn);
        EXPECT_EQ(run().courier.isAir, c.jumpGoesOn ? 1 : 0);
        if (!c.jumpGoesOn) {
            EXPECT_EQ(run().courier.jumpGrace, 0);
        }
    }
}

// Obstacles placed against the standing courier for one frame: is the contact fatal?
TEST_F(FrameLoop, ClassifiesSideHeadAndHazardContacts) {
    struct Case {
        const char* what;
        int type;
        float left;  // obstacle's left edge relative to the courier's centre x
        float right;
        float top;  // obstacle's top relative to the courier's feet (negative: higher)
        float bottom;
        bool fatal;
    };
    const Case cases[] = {
        {"solid wall taller than the courier, 0.1 into his front", 1, 1.9f, 4.0f, -20.0f, -0.5f, true},
        {"solid step 0.3 high, 0.1 into his front", 1, 1.9f, 4.0f, -0.3f, 3.0f, false},
        {"plain object taller than the courier, 0.1 into his front", 5, 1.9f, 4.0f, -20.0f, -0.5f, false},
        {"plain object around the courier's centre", 5, -1.0f, 2.0f, -20.0f, -0.5f, true},
        {"solid box on his head", 1, -3.0f, 3.0f, -8.0f, -4.49f, true},
        {"plain object on his head", 5, -3.0f, 3.0f, -8.0f, -4.49f, false},
        {"hazard at his front", 2, 1.9f, 4.0f, -3.0f, -0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAndStand();
        const float x = run().courier.pcPos.x;
        const float feet = feetY();
        const float halfWidth = (c.right - c.left) / 2;
        const float halfHeight = (c.bottom - c.top) / 2;
        objBox* obstacle =
            addBox(c.type, -1, x + c.left + halfWidth, feet + c.top + halfHeight, halfWidth, halfHeight);
        frames();
        EXPECT_EQ(run().courier.pcBox->isHit, c.fatal);
        EXPECT_EQ(run().death.isHazardHit, c.type == 2);
        if (c.type == 2) {
            EXPECT_FLOAT_EQ(run().death.hazardY, obstacle->y);
        }
    }
}

// A fatal contact freezes the courier where it happened and makes his sprite visible there.
TEST_F(FrameLoop, FatalContactStopsTheFrame) {
    startAndStand();
    const float x = run().courier.pcPos.x;
    addBox(2, -1, x + 2.9f, feetY() - 2.0f, 1.0f, 2.0f);
    frames();
    ASSERT_TRUE(run().courier.pcBox->isHit);
    EXPECT_FLOAT_EQ(run().courier.pcBox->x, run().courier.pcPos.x);
    EXPECT_FLOAT_EQ(run().courier.runSprite->getPositionX(), 10.0f * run().courier.pcPos.x);
    EXPECT_TRUE(run().courier.pcBox->sprite->isVisible());
    EXPECT_FLOAT_EQ(run().courier.pcPos.x, x);  // the courier did not move on in that frame
}

// The first sensor in the contact list ends the walk: a hazard listed after it is not seen, and the
// landing on the ground is not found either.
TEST_F(FrameLoop, SensorEndsTheWalk) {
    for (bool withSensor : {false, true}) {
        SCOPED_TRACE(withSensor ? "hazard, then a sensor" : "hazard only");
        startAndStand();
        const float x = run().courier.pcPos.x;
        addBox(2, -1, x, run().courier.pcPos.y, 1.0f, 1.0f);
        if (withSensor) addBox(1, -1, x, run().courier.pcPos.y, 1.0f, 1.0f, true);  // listed first: newest
        frames();
        EXPECT_EQ(run().courier.pcBox->isHit, !withSensor);
        if (withSensor) {
            EXPECT_EQ(run().courier.isAir, 1);
        }
    }
}

TEST_F(FrameLoop, TheCourierIsFixtureAOfHisContacts) {
    startAndStand();
    addBox(1, -1, run().courier.pcPos.x + 3.9f, run().courier.pcPos.y, 2.0f, 2.0f);
    frames();
    int contacts = 0;
    for (b2ContactEdge* edge = run().courier.pcBox->body->GetContactList(); edge; edge = edge->next) {
        EXPECT_EQ(edge->contact->GetFixtureA()->GetBody(), run().courier.pcBox->body);
        ++contacts;
    }
    EXPECT_GE(contacts, 2);
    // Sliding replaces the fixture; the new one is still fixture A.
    run().courier.isSlide = true;
    run().changeBodyWith(true, false);
    run().courier.isSlide = false;
    run().changeBodyWith(false, false);
    frames();
    for (b2ContactEdge* edge = run().courier.pcBox->body->GetContactList(); edge; edge = edge->next) {
        EXPECT_EQ(edge->contact->GetFixtureA()->GetBody(), run().courier.pcBox->body);
    }
}

}  // namespace
