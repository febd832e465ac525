// The restart after a death: the next attempt's start, the failure marker with the package left at
// the place of failure, a death before the marker, and the package's chase once he passes it.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "data/GameGlobals.h"
#include "data/objBox.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "mechanics/RunConstants.h"
#include "tests/game/run/death/AttemptFixture.h"
#include "tests/game/run/obstacles/ObstacleFixture.h"

using namespace run;

namespace {

constexpr float kGroundTop = 53.5f;

std::string hazardAt(float x) {
    return stageRecord(13, x, kGroundTop - 2, 4, 4);
}

// World position of a sprite of the courier batch.
b2Vec2 worldOf(const engine::Node* node) {
    return b2Vec2(node->getPositionX() / 10.0f, (640.0f - node->getPositionY()) / 10.0f);
}

using Restart = AttemptFixture;

TEST_F(Restart, NextAttemptStartsAtX20WithTheMarkerAndPackageAtThePlaceOfFailure) {
    struct Case {
        int items;
        bool autoOffered;
    };
    for (const Case c : {Case{50, true}, Case{0, false}}) {
        SCOPED_TRACE("CATO " + std::to_string(c.items));
        startStage(hazardAt(130));
        startByTouch();
        dieAndWait();
        const engine::Vec2 restingPlace = batchChild(kTagFlyingPackage)->getPosition();
        CATO = c.items;
        restart();

        EXPECT_EQ(run().death.dieCount, 1);
        EXPECT_FLOAT_EQ(run().courier.pcPos.x, 20.0f);
        EXPECT_FLOAT_EQ(run().courier.pcBox->x, 20.0f);
        EXPECT_EQ(run().courier.pcBox->sprite, run().courier.runSprite);
        EXPECT_TRUE(run().courier.runSprite->isVisible());
        EXPECT_FALSE(run().courier.slideSprite->isVisible());
        EXPECT_FALSE(run().courier.pcBox->isHit);
        EXPECT_EQ(run().view.gameLayer->getPosition(), engine::Vec2(0, 0));
        EXPECT_FALSE(run().view.stageTitleSprite->isVisible());
        EXPECT_FALSE(run().view.stageNumberSprite->isVisible());

        EXPECT_FLOAT_EQ(run().death.deadPosX, restingPlace.x);
        engine::Node* marker = batchChild(kTagFailureMarker);
        engine::Node* package = batchChild(kTagLeftPackage);
        ASSERT_TRUE(marker && package);
        EXPECT_EQ(marker->getPosition(), restingPlace);
        EXPECT_FLOAT_EQ(marker->getScale(), 5.0f);
        EXPECT_EQ(marker->getZOrder(), 0);
        EXPECT_EQ(package->getPosition(), restingPlace);
        EXPECT_EQ(package->getZOrder(), 0);
        for (int tag : {kTagDyingCourier, kTagFlyingPackage}) EXPECT_FALSE(batchChild(tag)) << tag;
        for (int tag : {kTagCurtainTop, kTagCurtainBottom, kTagCurtainImage1, kTagCurtainImage2}) {
            EXPECT_FALSE(layerChild(tag)) << tag;
        }

        // The stage is built again: its hazard is solid again.
        int hazards = 0;
        for (engine::Ref* item : *run().physics.boxes) {
            auto* record = static_cast<objBox*>(item);
            if (record->type != kTypeHazard) continue;
            ++hazards;
            EXPECT_FALSE(record->body->GetFixtureList()->IsSensor());
        }
        EXPECT_EQ(hazards, 1);

        EXPECT_EQ(run().view.menu->getChildByTag(kTagAutoItem)->isVisible(), c.autoOffered);
        EXPECT_EQ(layerChild(kTagAutoCountPanel)->isVisible(), c.autoOffered);
        EXPECT_TRUE(run().view.pcTalkBox->isVisible()) << "the restart hint";
        EXPECT_TRUE(run().talk.isPcTalkVisible);
        for (engine::Sprite* button :
             {run().view.jumpButton, run().view.kickButton, run().view.slideButton}) {
            EXPECT_TRUE(button->isVisible());
        }
        for (engine::Sprite* button :
             {run().view.jumpButtonOn, run().view.kickButtonOn, run().view.slideButtonOn}) {
            EXPECT_FALSE(button->isVisible());
        }

        // The next attempt runs into the same hazard again.
        startByTouch();
        EXPECT_FALSE(run().view.menu->getChildByTag(kTagAutoItem)->isVisible());
        EXPECT_FALSE(layerChild(kTagAutoCountPanel)->isVisible());
        ASSERT_TRUE(framesUntil([&] { return run().death.isDie; }));
        EXPECT_NEAR(run().courier.pcPos.x * 10.0f, restingPlace.x, 0.01f);
    }
}

// A death before the marker takes the old marker and package away at once; the restart places new
// ones where the new package comes to rest.
TEST_F(Restart, DyingBeforeTheMarkerReplacesIt) {
    startStage(hazardAt(130));
    startByTouch();
    dieAndWait();
    rewriteStage(hazardAt(80));
    restart();
    const float firstFailure = run().death.deadPosX;
    startByTouch();
    ASSERT_TRUE(framesUntil([&] { return run().death.isDie; }));
    EXPECT_FALSE(batchChild(kTagFailureMarker));
    EXPECT_FALSE(batchChild(kTagLeftPackage));
    dieAndWait();
    const engine::Vec2 restingPlace = batchChild(kTagFlyingPackage)->getPosition();
    restart();
    EXPECT_LT(run().death.deadPosX, firstFailure - 400.0f);
    EXPECT_FLOAT_EQ(run().death.deadPosX, restingPlace.x);
    ASSERT_TRUE(batchChild(kTagFailureMarker));
    EXPECT_EQ(batchChild(kTagFailureMarker)->getPosition(), restingPlace);
    EXPECT_EQ(batchChild(kTagLeftPackage)->getPosition(), restingPlace);
}

// Ten units past the place of failure the marker goes and the package flies after the courier: at
// most 1.8 units a frame, its speed changing by at most 0.09 a frame, 0.005 smaller every frame, gone
// within 4 units of the point three units above him.
TEST_F(Restart, PackageChasesTheCourierOncePastTheMarker) {
    startStage(hazardAt(60));
    startByTouch();
    dieAndWait();
    restart();
    const float failureX = run().death.deadPosX / 10.0f;
    startByTouch();
    runTo(51.5f);
    jumpNow();
    engine::Node* package = batchChild(kTagLeftPackage);
    ASSERT_TRUE(framesUntil(
        [&] {
            if (run().death.deadPosX == -1.0f) return true;
            EXPECT_TRUE(batchChild(kTagFailureMarker));
            return false;
        },
        200));
    EXPECT_GT(run().courier.pcPos.x - 10.0f, failureX);
    EXPECT_LE(run().courier.pcPos.x - 10.0f - 0.9f, failureX) << "the first frame past it";
    EXPECT_FALSE(batchChild(kTagFailureMarker));
    EXPECT_TRUE(run().death.isTracePackage);
    ASSERT_EQ(batchChild(kTagLeftPackage), package);
    EXPECT_EQ(package->getZOrder(), 100);

    b2Vec2 position = worldOf(package);
    b2Vec2 velocity(0.0f, 0.0f);
    float scale = package->getScale();
    int chaseFrames = 0;
    while (batchChild(kTagLeftPackage)) {
        ASSERT_LT(++chaseFrames, 300);
        frames();
        ASSERT_FALSE(run().death.isDie);
        const b2Vec2 target(run().courier.pcPos.x, run().courier.pcPos.y - 3.0f);
        if (!batchChild(kTagLeftPackage)) {
            EXPECT_LE((target - (position + velocity)).Length(), 4.0f) << "caught only within 4 units";
            break;
        }
        const b2Vec2 moved = worldOf(package) - position;
        EXPECT_LE(moved.Length(), 1.8f + 1e-3f);
        EXPECT_LE((moved - velocity).Length(), 0.09f + 1e-3f);
        EXPECT_NEAR(package->getScale(), std::max(scale - 0.005f, 0.3f), 1e-5f);
        EXPECT_GT((target - worldOf(package)).Length(), 4.0f);
        position = worldOf(package);
        velocity = moved;
        scale = package->getScale();
    }
    EXPECT_FALSE(run().death.isTracePackage);
    EXPECT_GT(chaseFrames, 5);
}

// A long chase: the package gathers its full speed of 1.8 units a frame and shrinks to 0.3, no
// further.
TEST_F(Restart, ChaseSpeedAndSizeHaveTheirLimits) {
    startStage(hazardAt(60));
    startByTouch();
    dieAndWait();
    restart();
    const engine::RefPtr<engine::Node> package(batchChild(kTagLeftPackage));  // kept even if caught
    ASSERT_TRUE(package);
    run().death.isTracePackage = true;
    const b2Vec2 start = worldOf(package.get());
    run().courier.pcPos.Set(start.x + 1000.0f, start.y - 100.0f);  // too far to catch in 200 frames
    float fastest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        const b2Vec2 before = worldOf(package.get());
        run().tracePackage();
        ASSERT_TRUE(run().death.isTracePackage);
        fastest = std::max(fastest, (worldOf(package.get()) - before).Length());
        EXPECT_GE(package->getScale(), 0.3f - 1e-6f);
        EXPECT_LE(b2Vec2(run().death.traceSpeedX, run().death.traceSpeedY).Length(), 1.8f + 1e-4f);
    }
    EXPECT_NEAR(fastest, 1.8f, 1e-3f);
    EXPECT_FLOAT_EQ(package->getScale(), 0.3f);
}

}  // namespace
