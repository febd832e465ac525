// The death sequence from the fatal contact to the state in which the next touch restarts: both forms,
// the package, the curtain, and the frames of the courier's look.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/objBox.h"
#include "engine/base/Array.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "mechanics/RunConstants.h"
#include "tests/game/run/death/AttemptFixture.h"
#include "tests/game/run/obstacles/ObstacleFixture.h"

using namespace run;

namespace {

constexpr float kGroundTop = 53.5f;  // world y of the ground's top
constexpr float kCourierHalfHeight = 2.25f;

// A hazard standing on the ground at x 130 (its body reaches from 127 to 133).
std::string groundHazardStage() {
    return stageRecord(13, 130, kGroundTop - 2, 4, 4);
}

// A wall at x 155 … 165; in front of it a low block (top y 49.5) with a hazard on it (top y 47.5).
// A jump from x 137.5 hits the wall high up and the courier falls onto the hazard.
constexpr float kBlockTop = kGroundTop - 4;
constexpr float kHazardOnBlockTop = kBlockTop - 2;
std::string wallOverHazardStage() {
    return stageRecord(1, 150, kGroundTop - 2, 10, 4) + stageRecord(13, 151, kBlockTop - 1, 4, 2) +
           stageRecord(1, 160, kGroundTop - 15, 10, 30);
}

engine::Vec2 screenPoint(float x, float y) {
    return engine::Vec2(10.0f * x, 640.0f - 10.0f * y);
}

using Death = AttemptFixture;

TEST_F(Death, HazardDeathStaysWherePackageDropsToTheHazardAndCurtainCloses) {
    startStage(groundHazardStage());
    startByTouch();
    ASSERT_TRUE(framesUntil([&] { return run().courier.pcBox->isHit; }));
    const b2Vec2 deathPlace = run().courier.pcPos;
    frames();
    ASSERT_TRUE(run().death.isDie);
    EXPECT_TRUE(run().death.isHazardDeath);
    EXPECT_FLOAT_EQ(run().death.hazardY, kGroundTop - 2);
    for (engine::Sprite* sprite :
         {run().courier.runSprite, run().courier.kickSprite, run().courier.slideSprite}) {
        EXPECT_FALSE(sprite->isVisible());
    }
    engine::Node* dying = batchChild(kTagDyingCourier);
    engine::Node* package = batchChild(kTagFlyingPackage);
    ASSERT_TRUE(dying && package);
    EXPECT_EQ(dying->getPosition(), screenPoint(deathPlace.x, deathPlace.y));
    EXPECT_EQ(dying->getZOrder(), 999);
    EXPECT_EQ(package->getPosition(), screenPoint(deathPlace.x, deathPlace.y - 10));
    EXPECT_EQ(package->getZOrder(), 1000);
    EXPECT_FLOAT_EQ(package->getScale(), 0.0f);

    const float layerY = run().view.gameLayer->getPositionY();
    bool curtainBeforeDrop = false;
    ASSERT_TRUE(framesUntil(
        [&] {
            EXPECT_EQ(run().courier.pcPos, deathPlace) << "a hazard death has no fall";
            EXPECT_FLOAT_EQ(run().view.gameLayer->getPositionY(), layerY) << "nor any camera movement";
            if (layerChild(kTagCurtainTop) &&
                package->getPosition() != screenPoint(deathPlace.x, run().death.hazardY)) {
                curtainBeforeDrop = true;
            }
            return layerChild(kTagCurtainTop) != nullptr;
        },
        120));
    EXPECT_FALSE(curtainBeforeDrop);
    // No pause between the drop and the curtain: the package has just come down.
    EXPECT_EQ(package->getPosition(), screenPoint(deathPlace.x, run().death.hazardY));
    EXPECT_FLOAT_EQ(package->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(package->getRotation(), 0.0f);
    for (engine::Ref* item : *run().physics.boxes) {
        auto* record = static_cast<objBox*>(item);
        if (record->type == kTypeHazard) {
            EXPECT_TRUE(record->body->GetFixtureList()->IsSensor());
        }
    }
    EXPECT_FALSE(run().death.isRestartReady);

    dieAndWait();
    struct Piece {
        int tag;
        engine::Vec2 end;
        int z;
    };
    for (const Piece& piece :
         {Piece{kTagCurtainTop, {0, 540}, 1002}, Piece{kTagCurtainBottom, {0, 0}, 1002},
          Piece{kTagCurtainImage2, {480, 320}, 1001}, Piece{kTagCurtainImage1, {730, 320}, 1000}}) {
        engine::Node* node = layerChild(piece.tag);
        ASSERT_TRUE(node) << piece.tag;
        EXPECT_EQ(node->getPosition(), piece.end) << piece.tag;
        EXPECT_EQ(node->getZOrder(), piece.z) << piece.tag;
    }
}

// The curtain's last picture takes 0.5 s to slide in; the restart is ready when it arrives.
TEST_F(Death, RestartIsReadyWhenTheLastCurtainPictureArrives) {
    startStage(groundHazardStage());
    startByTouch();
    ASSERT_TRUE(framesUntil([&] { return layerChild(kTagCurtainImage1) != nullptr; }));
    engine::Node* picture = layerChild(kTagCurtainImage1);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(1300, 320));
    EXPECT_FLOAT_EQ(picture->getScale(), 2.0f);
    frames(29);
    EXPECT_FALSE(run().death.isRestartReady);
    frames(1);
    EXPECT_TRUE(run().death.isRestartReady);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(730, 320));
}

// A death within the kick's 0.4 s: the kick never reaches its end, so no courier picture comes back
// at the place of death while the dying courier, the curtain and the restart wait play.
TEST_F(Death, AKickCutByTheDeathLeavesNoSecondCourier) {
    startStage(groundHazardStage());
    startByTouch();
    runTo(121.0f);  // the hazard's body begins at 127: the courier's front meets it some 4 frames on
    tap(880, 400);
    ASSERT_TRUE(run().courier.isKick);
    ASSERT_TRUE(framesUntil([&] { return run().death.isDie; }, 24));
    ASSERT_TRUE(framesUntil(
        [&] {
            for (engine::Sprite* sprite :
                 {run().courier.runSprite, run().courier.kickSprite, run().courier.slideSprite}) {
                EXPECT_FALSE(sprite->isVisible()) << "a courier picture shows during the death";
            }
            return run().death.isRestartReady;
        },
        600));
}

TEST_F(Death, FallDeathPassesThroughTheHazardOntoTheBlockBelow) {
    startStage(wallOverHazardStage());
    startByTouch();
    runTo(137.5f);
    jumpNow();
    ASSERT_TRUE(framesUntil([&] { return run().death.isDie; }, 60));
    EXPECT_FALSE(run().death.isHazardDeath) << "the wall killed him, at x " << run().courier.pcPos.x;
    EXPECT_FALSE(run().death.isHazardHit);
    const float deathX = run().courier.pcPos.x;
    engine::Node* dying = batchChild(kTagDyingCourier);
    ASSERT_TRUE(dying);

    // Until his animation ends the hazard holds him up.
    float heldAtY = 0.0f;
    ASSERT_TRUE(framesUntil(
        [&] {
            if (!run().death.isDieAniDone) heldAtY = run().courier.pcPos.y;
            return run().death.isDieAniDone;
        },
        60));
    EXPECT_NEAR(heldAtY + kCourierHalfHeight, kHazardOnBlockTop, 0.05f);
    float previousY = run().courier.pcPos.y;
    ASSERT_TRUE(framesUntil(
        [&] {
            EXPECT_GE(run().courier.pcPos.y, previousY) << "he only sinks";
            previousY = run().courier.pcPos.y;
            EXPECT_FLOAT_EQ(dying->getPositionY(), 640.0f - 10.0f * run().courier.pcPos.y);
            return run().death.isDieSettled;
        },
        60));
    EXPECT_FLOAT_EQ(run().courier.pcPos.x, deathX);
    EXPECT_NEAR(run().courier.pcPos.y + kCourierHalfHeight, kBlockTop, 0.05f)
        << "at rest on the block, below the hazard";
    // The package lands on his resting point, and 0.2 s after it the curtain starts.
    engine::Node* package = batchChild(kTagFlyingPackage);
    ASSERT_TRUE(package);
    frames(9);
    EXPECT_EQ(package->getPosition(), screenPoint(run().courier.pcPos.x, run().courier.pcPos.y));
    EXPECT_FALSE(layerChild(kTagCurtainTop));
    ASSERT_TRUE(framesUntil([&] { return layerChild(kTagCurtainTop) != nullptr; }, 20));
    dieAndWait();
}

// While a fallen courier lies low the camera comes back down toward y 0 (10 px a frame at most); a
// hazard death leaves the camera where it was. The camera starts raised, as over a high floor.
TEST_F(Death, CameraFollowsAFallButNotAHazardDeath) {
    struct Case {
        const char* form;
        std::string stage;
        bool follows;
    };
    const Case cases[] = {
        {"fall", stageRecord(1, 130, kGroundTop - 2, 10, 4), true},
        {"hazard", groundHazardStage(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        startStage(c.stage);
        startByTouch();
        ASSERT_TRUE(framesUntil([&] { return run().death.isDie; }));
        run().view.gameLayer->setPositionY(-300.0f);
        float previousY = -300.0f;
        for (int i = 0; i < 40; ++i) {
            frames();
            const float y = run().view.gameLayer->getPositionY();
            EXPECT_FLOAT_EQ(run().view.backBatch->getPositionY(), c.follows ? y : 0.0f);
            EXPECT_FLOAT_EQ(y, c.follows ? std::min(previousY + 10.0f, 0.0f) : -300.0f) << "frame " << i;
            previousY = y;
        }
    }
}

// The first death shows the base frames, the n-th the look min(n − 1, 4).
TEST_F(Death, DyingFramesFollowTheLookOfTheDeathCount) {
    struct Form {
        const char* name;
        std::string stage;
        const char* firstStem;  // the picture shown at the start
        int firstFrame;
        const char* restStem;  // the picture of the settled courier, or none
    };
    const Form forms[] = {
        {"hazard", groundHazardStage(), "ani_pc_die0", 4, nullptr},
        {"fall", stageRecord(1, 130, kGroundTop - 2, 10, 4), "ani_pc_die1", 3, "ani_pc_die1"},
    };
    auto frameName = [](const char* stem, int look, int frame) {
        char name[40];
        if (look == 0) {
            std::snprintf(name, sizeof name, "%s_%d.png", stem, frame);
        } else {
            std::snprintf(name, sizeof name, "%s%d_%d.png", stem, look, frame);
        }
        return std::string(name);
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        startStage(form.stage);
        const int expectedLook[] = {0, 1, 2, 3, 4, 4};  // deaths 1 … 6
        for (int death = 1; death <= 6; ++death) {
            SCOPED_TRACE("death " + std::to_string(death));
            startByTouch();
            ASSERT_TRUE(framesUntil([&] { return run().death.isDie; }));
            const int look = expectedLook[death - 1];
            EXPECT_EQ(frameOf(batchChild(kTagDyingCourier)),
                      frameName(form.firstStem, look, form.firstFrame));
            dieAndWait();
            if (form.restStem) {
                EXPECT_EQ(frameOf(batchChild(kTagDyingCourier)), frameName(form.restStem, look, 4));
            }
            restart();
            ASSERT_EQ(run().death.dieCount, death);
        }
    }
}

}  // namespace
