// Obstacles at play: the kick rectangles of kickable objects, the burst of a kicked box, the switch
// boxes' reactions, moving platforms, doors, arrow traps, objects left behind, and the pad and jump-box
// animations.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/objBox.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "tests/game/run/obstacles/ObstacleFixture.h"

namespace {

using ObstacleContact = ObstacleFixture;

// Drives obstacles through small stages and checks their records, bodies and pictures afterwards.
// Some tests put the courier at an exact point and make a single pass with checkKobj for kickable
// objects or checkBox for the others; the rest start the run and step frames until something
// happens. A pass that moves a box changes its record at once, while its picture arrives some
// frames later, so frames() must run before a moved picture is compared. Stage y grows downward
// and picture y upward: a point (x, y) is drawn at (10x, 640 - 10y), so (100, 40) becomes (1000,
// 240).
constexpr float kBoxX = 100.0f;
constexpr float kBoxY = 40.0f;
constexpr int kRaiseFrames = 5;  // a 0.06 s move has ended

// Searches direct children and returns the first that matches both z and frame, or nullptr. Both
// are compared because different effects share a z: the kick flash and the arrow trap's flash are
// both at 60.
const engine::Node* childAtZ(const engine::Node* parent, int z, const char* frame) {
    for (const engine::Node* child : parent->getChildren()) {
        if (child->getZOrder() == z && frameOf(child) == frame) return child;
    }
    return nullptr;
}

// The courier at a point relative to a kickable object at (kBoxX, kBoxY), kicking or not.
TEST_F(ObstacleContact, KickRectanglesTellAKickFromARunIn) {
    struct Case {
        int type;
        float dx, dy;
        bool kicking;
        bool dies;
        bool bursts;
    };
    // The pairs pin the edges of two rectangles. For type 30 a kick works from 8 left of the
    // centre (-8 bursts, -8.1 does not) and up to 10 above or below, while a courier who is not
    // kicking dies at 2.2 from the centre but not at 2.3. Type 41 kills within its inner rectangle
    // whether he kicks or not, and a kick never bursts it.
    const Case cases[] = {
        {30, -7, 0, true, false, true},      {30, -7, 0, false, false, false},
        {30, -2, 0, false, true, false},     {30, -8, 10, true, false, true},
        {30, 4, -10, true, false, true},     {30, -8.1f, 0, true, false, false},
        {30, 0, 10.1f, true, false, false},  {30, 2.2f, 10, false, true, false},
        {30, -2.3f, 0, false, false, false}, {300, -2, 0, false, true, false},
        {300, -5, 0, true, false, true},     {41, 2, 9, false, true, false},
        {41, 2, 9, true, true, false},       {41, 2.5f, 0, false, false, false},
        {41, 2.5f, 0, true, false, false},   {41, -2.2f, -10, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.type << " at (" << c.dx << ", " << c.dy << ") kicking " << c.kicking);
        startStage(stageRecord(c.type, kBoxX, kBoxY, 4, 6, 0));
        objBox* box = kickableAt(kBoxX);
        ASSERT_NE(box, nullptr);
        const engine::RefPtr<engine::Sprite> boxSprite = box->sprite;  // kept to see it leave
        placeCourier(kBoxX + c.dx, kBoxY + c.dy);
        run().courier.isKick = c.kicking;
        // A kick that begins where he stands has covered no distance, which falls in the closest
        // band, hence the eight pieces expected below.
        run().moves.kickStartX = run().courier.pcPos.x;
        run().checkKobj();
        EXPECT_EQ(run().courier.pcBox->isHit, c.dies);
        // The box is looked up again by its x instead of through the old pointer, because a burst
        // takes the record out of the list.
        EXPECT_EQ(kickableAt(kBoxX) == nullptr, c.bursts);
        EXPECT_EQ(boxSprite->getParent() == nullptr, c.bursts);
        EXPECT_EQ(childrenShowing(run().courier.pcBatch, "img_kick_particle.png"), c.bursts ? 8 : 0);
        if (c.dies) {
            // The courier's record and pictures are where he died.
            EXPECT_FLOAT_EQ(run().courier.pcBox->x, run().courier.pcPos.x);
            EXPECT_FLOAT_EQ(run().courier.pcBox->y, run().courier.pcPos.y);
            // The stage point in pixels: a courier killed at (98, 40) has his pictures at (980,
            // 240).
            const engine::Vec2 at(10 * run().courier.pcPos.x, 640 - 10 * run().courier.pcPos.y);
            EXPECT_EQ(run().courier.pcBox->sprite->getPosition(), at);
            EXPECT_EQ(run().courier.kickSprite->getPosition(), at);
            EXPECT_EQ(run().courier.slideSprite->getPosition(), at);
        }
    }
}

// The nearer the kick began to the box, the bigger the flash and the more pieces.
TEST_F(ObstacleContact, TheBurstGrowsWithACloseKick) {
    struct Case {
        float kickDistance;
        int pieces;
        float flashScale;
    };
    // Three bands of distance: 1.0 gives the strongest burst, 1.5 and 2.0 share the middle one,
    // and 2.5 gives the weakest. The limits lie somewhere between 1.0 and 1.5 and between 2.0 and
    // 2.5.
    for (const Case& c :
         {Case{1.0f, 8, 1.4f}, Case{1.5f, 6, 1.2f}, Case{2.0f, 6, 1.2f}, Case{2.5f, 4, 1.0f}}) {
        SCOPED_TRACE(c.kickDistance);
        startStage(stageRecord(30, kBoxX, kBoxY, 4, 6));
        // A pixel position, which hides the lookup function of the same name within this loop. It
        // is read before the kick because the record is gone after the burst.
        const engine::Vec2 boxAt = kickableAt(kBoxX)->sprite->getPosition();
        placeCourier(kBoxX - 5, kBoxY);
        run().courier.isKick = true;
        // The start of the kick is moved back while the courier stays at x 95, so the distance
        // alone differs between the cases; 2.5 puts the start at 92.5.
        run().moves.kickStartX = run().courier.pcPos.x - c.kickDistance;
        run().checkKobj();
        EXPECT_EQ(childrenShowing(run().courier.pcBatch, "img_kick_particle.png"), c.pieces);
        for (const engine::Node* piece : run().courier.pcBatch->getChildren()) {
            if (frameOf(piece) != "img_kick_particle.png") continue;
            EXPECT_EQ(piece->getZOrder(), 58);
            EXPECT_EQ(piece->getPosition(), boxAt);
        }
        const engine::Node* flash = childAtZ(run().courier.pcBatch, 60, "ani_pc_kick_ef0.png");
        ASSERT_NE(flash, nullptr);
        EXPECT_FLOAT_EQ(flash->getScale(), c.flashScale);
        EXPECT_EQ(flash->getPosition(), boxAt + engine::Vec2(60, 10));
        // Pieces and flash go once they have flown (0.9 s at most).
        frames(60);
        EXPECT_EQ(childrenShowing(run().courier.pcBatch, "img_kick_particle.png"), 0);
        // Compared by z alone, so a flash that has moved on to a later frame of its animation
        // would still be found.
        for (const engine::Node* child : run().courier.pcBatch->getChildren())
            EXPECT_NE(child->getZOrder(), 60);
    }
}

// Played through: the courier runs at a kickable box; kicking in reach bursts it and he runs on,
// not kicking kills him at its edge.
TEST_F(ObstacleContact, ARunningCourierKicksThroughOrRunsIntoABox) {
    for (bool kick : {true, false}) {
        SCOPED_TRACE(kick);
        startStage(stageRecord(30, 60, 51, 4, 6));
        startRunning();
        // The opening kick at the stage's start throws five pieces.
        EXPECT_EQ(childrenShowing(run().courier.pcBatch, "img_kick_particle.png"), 5);
        // Stops at x 52.5 or up to one step beyond, which is inside the kick's reach of 8 before
        // the box at 60 and still well short of the deadly edge at 57.8.
        ASSERT_TRUE(game.stepUntil([&] { return run().courier.pcPos.x >= 60 - 7.5f; }, 200));
        if (kick) game.tap({880, 400}, 7);
        // Either outcome ends the wait: x 66 lies beyond the box's right edge at 62, and a hit
        // stops it earlier. Without the hit condition the case without a kick would use up its 40
        // frames and fail.
        ASSERT_TRUE(
            game.stepUntil([&] { return run().courier.pcPos.x > 66 || run().courier.pcBox->isHit; }, 40));
        EXPECT_EQ(run().courier.pcBox->isHit, !kick);
        EXPECT_EQ(kickableAt(60) == nullptr, kick);
        if (!kick) {
            // The deadly edge is at 57.8; the tolerance is one frame's run of 0.9, since he seldom
            // lands on the edge exactly.
            EXPECT_NEAR(run().courier.pcPos.x, 60 - 2.2f, 0.9f);
        }
    }
}

TEST_F(ObstacleContact, AJumpUpSwitchRaisesItsBoxOnce) {
    struct Case {
        int param;
        float raise;  // pixels
    };
    // The same number links the switch to its boxes and selects the height of the rise: 100, 150
    // and 299 give 50 pixels, while 99 and 300, just outside that range, give 150.
    for (const Case& c : {Case{300, 150}, Case{150, 50}, Case{100, 50}, Case{299, 50}, Case{99, 150}}) {
        SCOPED_TRACE(c.param);
        startStage(stageRecord(42, kBoxX, kBoxY, 4, 4, c.param) + stageRecord(41, 140, kBoxY, 4, 6, c.param) +
                   stageRecord(41, 150, kBoxY, 4, 6, c.param));
        objBox* raised = kickableAt(140);
        objBox* second = kickableAt(150);
        const float startY = raised->sprite->getPositionY();
        placeCourier(kBoxX - 6, kBoxY);
        run().courier.isKick = true;
        run().checkKobj();
        EXPECT_TRUE(kickableAt(kBoxX)->isKickUsed);
        // The new y comes from the picture's raised line, not from the old y. The picture of a
        // type 41 box stands 1.5 above its record, at 255 pixels for y 40; raised by 150 it is at
        // 405, so y becomes 23.5 and not 25. This is checked before any frame has run, as the
        // record does not wait for the picture.
        EXPECT_FLOAT_EQ(raised->y, (640 - (startY + c.raise)) / 10);
        EXPECT_FLOAT_EQ(second->y, kBoxY);  // only the first of the link number
        const engine::Node* flash = childAtZ(run().courier.pcBatch, 60, "ani_pc_kick_ef0.png");
        ASSERT_NE(flash, nullptr);
        // Here the flash is centred over the switch, without the 60 pixels to the right that a
        // bursting box gives it.
        EXPECT_EQ(flash->getPosition(), kickableAt(kBoxX)->sprite->getPosition() + engine::Vec2(0, 10));
        frames(kRaiseFrames);
        EXPECT_FLOAT_EQ(raised->sprite->getPositionY(), startY + c.raise);
        // The switch's frames have played and it stays where it was kicked; a second kick does nothing.
        run().checkKobj();
        frames(kRaiseFrames);
        EXPECT_FLOAT_EQ(raised->sprite->getPositionY(), startY + c.raise);
        EXPECT_FLOAT_EQ(raised->y, (640 - (startY + c.raise)) / 10);
    }
}

TEST_F(ObstacleContact, RunningIntoAKickDownBoxLowersTheRaisedBoxOnce) {
    // All three share link number 5: the switch at 60 raises the blocker at 140, and the kick-down
    // box at 100 lowers it again. The raising has to come first, or there would be nothing to
    // lower.
    startStage(stageRecord(42, 60, kBoxY, 4, 4, 5) + stageRecord(43, kBoxX, kBoxY, 4, 4, 5) +
               stageRecord(41, 140, kBoxY, 4, 6, 5));
    objBox* blocker = kickableAt(140);
    const float startSpriteY = blocker->sprite->getPositionY();
    placeCourier(56, kBoxY);
    run().courier.isKick = true;
    run().checkKobj();
    frames(kRaiseFrames);
    // 40 - 1.5 - 15 = 23.5: the offset of the picture plus a rise of 150 pixels, as link number 5
    // is below 100.
    ASSERT_FLOAT_EQ(blocker->y, kBoxY - 1.5f - 15);

    objBox* kickDown = kickableAt(kBoxX);
    // The kick is switched off because this box is set off by running into it: 3 before its centre
    // nothing happens, at 2 it gives way and the courier lives.
    run().courier.isKick = false;
    placeCourier(kBoxX - 3, kBoxY);  // in reach, not yet in it
    run().checkKobj();
    EXPECT_FALSE(kickDown->isKickUsed);
    placeCourier(kBoxX - 2, kBoxY);
    run().checkKobj();
    EXPECT_TRUE(kickDown->isKickUsed);
    EXPECT_FALSE(run().courier.pcBox->isHit);
    EXPECT_FALSE(kickDown->sprite->getChildByTag(801)->isVisible());
    EXPECT_TRUE(kickDown->sprite->getChildByTag(802)->isVisible());
    EXPECT_FLOAT_EQ(blocker->y, blocker->startY);
    frames(kRaiseFrames);
    // The record returns to startY but the picture to its own line at 255 pixels; placing it
    // straight from y 40 would put it at 240.
    EXPECT_FLOAT_EQ(blocker->sprite->getPositionY(), startSpriteY);  // where it stood, not 15 px lower

    // A marker value: another lowering would write startY over it, so a y still at 20 shows that
    // the used box did nothing in the second pass.
    blocker->y = 20;
    run().checkKobj();
    EXPECT_FLOAT_EQ(blocker->y, 20);
}

TEST_F(ObstacleContact, ALiftSwitchRaisesEveryLinkedLiftBox) {
    // Two lift boxes carry the switch's link number 9 and the third carries 8. The last value, 3,
    // is the number of 4.8-high steps to rise.
    startStage(stageRecord(44, kBoxX, kBoxY, 4, 4, 9) + stageRecord(45, 140, 50, 4.8f, 4.8f, 9, 3) +
               stageRecord(45, 150, 50, 4.8f, 4.8f, 9, 3) + stageRecord(45, 160, 50, 4.8f, 4.8f, 8, 3));
    // Tiled boxes get their pictures once their left edge is inside the draw horizon, 54 past
    // bottomNextX. With 150 the horizon is 204, so all three have a picture that the lift can
    // move.
    run().physics.bottomNextX = 150;
    run().addObjectToBach();
    objBox* lifted[] = {boxAt(140), boxAt(150)};
    objBox* other = boxAt(160);
    placeCourier(kBoxX - 6, kBoxY);
    run().courier.isKick = true;
    run().checkKobj();
    // Up is towards smaller y: 50 - 14.4 = 35.6.
    const float newY = 50 - 4.8f * 3;
    EXPECT_NEAR(newY, 50 - 14.4f, 1e-5f);
    for (objBox* box : lifted) {
        EXPECT_FLOAT_EQ(box->y, newY);
        // The body has to move in the same pass as the record; otherwise the courier would collide
        // with the box at its old height.
        EXPECT_FLOAT_EQ(box->body->GetPosition().y, newY);
        EXPECT_FLOAT_EQ(box->body->GetPosition().x, box->x);
    }
    EXPECT_FLOAT_EQ(other->y, 50);
    frames(kRaiseFrames);
    for (objBox* box : lifted) {
        ASSERT_NE(box->sprite, nullptr);
        EXPECT_NEAR(box->sprite->getPositionY(), 640 - 10 * newY, 1e-3f);
        EXPECT_FLOAT_EQ(box->sprite->getPositionX(), 10 * box->x);
    }
    EXPECT_FLOAT_EQ(other->sprite->getPositionY(), 640 - 10 * 50);
    // Once per switch.
    run().checkKobj();
    EXPECT_FLOAT_EQ(lifted[0]->y, newY);
}

// A tall or a wide lift box is tiled from a corner, not drawn about its centre: its pictures move up by
// the rise, wherever they stand.
TEST_F(ObstacleContact, ALiftBoxPictureMovesByTheRise) {
    struct Case {
        const char* what;
        float width, height;
    };
    for (const Case& c : {Case{"tall", 4.8f, 14.4f}, Case{"wide", 30.0f, 4.8f}}) {
        SCOPED_TRACE(c.what);
        startStage(stageRecord(44, kBoxX, kBoxY, 4, 4, 9) +
                   stageRecord(45, 140, 40, c.width, c.height, 9, 2));
        run().physics.bottomNextX = 150;
        run().addObjectToBach();
        objBox* lift = boxAt(140);
        ASSERT_NE(lift->sprite, nullptr);
        const engine::Vec2 before = lift->sprite->getPosition();
        // Guards the premise of the case: if the picture stood at the box's centre, moving it by
        // the rise and setting it to the new centre would give the same result, and the test could
        // not tell them apart.
        ASSERT_NE(before, engine::Vec2(10 * lift->x, 640 - 10 * lift->y))
            << "this box's picture is drawn about its centre";
        // The second picture is optional; the empty position is a filler that is never compared
        // when there is none.
        const engine::Vec2 before2 = lift->sprite2 ? lift->sprite2->getPosition() : engine::Vec2();
        placeCourier(kBoxX - 6, kBoxY);
        run().courier.isKick = true;
        run().checkKobj();
        frames(kRaiseFrames);
        // Two steps of 4.8 make 9.6 stage units, or 96 pixels, added because picture y grows
        // upward.
        const float rise = 10 * 4.8f * 2;  // pixels
        EXPECT_NEAR(lift->sprite->getPositionX(), before.x, 1e-3f);
        EXPECT_NEAR(lift->sprite->getPositionY(), before.y + rise, 1e-3f);
        if (lift->sprite2) {
            EXPECT_NEAR(lift->sprite2->getPositionY(), before2.y + rise, 1e-3f);
        }
    }
}

TEST_F(ObstacleContact, AGiftBoxOpensOnAKickOnly) {
    startStage(stageRecord(40, kBoxX, kBoxY, 4, 4, 0));
    objBox* gift = kickableAt(kBoxX);
    const engine::Vec2 at = gift->sprite->getPosition();
    // He stands on the very centre of the box, so the missing kick is the one reason it stays
    // shut.
    placeCourier(kBoxX, kBoxY);
    run().checkKobj();  // running through it is harmless
    EXPECT_FALSE(run().courier.pcBox->isHit);
    EXPECT_EQ(frameOf(gift->sprite), "img_giftbox_0.png");
    run().courier.isKick = true;
    run().checkKobj();
    EXPECT_TRUE(gift->isKickUsed);
    EXPECT_EQ(frameOf(gift->sprite), "img_giftbox_1.png");
    EXPECT_EQ(gift->sprite->getPosition(), at);
    EXPECT_EQ(gift->sprite->getParent(), run().courier.pcBatch);
    // The opened box must not leave its closed picture behind in the batch. The sprite is read
    // from the record again after the kick, so the checks hold whether it was replaced or just
    // given a new frame.
    EXPECT_EQ(childrenShowing(run().courier.pcBatch, "img_giftbox_0.png"), 0);
    EXPECT_NE(childAtZ(run().courier.pcBatch, 60, "ani_pc_kick_ef0.png"), nullptr);
}

TEST_F(ObstacleContact, AMovingPlatformStartsAheadAndTurnsAtItsEnd) {
    startStage(stageRecord(15, 100, 30, 20, 2));
    objBox* platform = boxAt(100);
    startRunning();
    float before = run().courier.pcPos.x;
    ASSERT_TRUE(game.stepUntil(
        [&] {
            // The position is saved after each frame in which the platform still rests, so when
            // the wait ends it holds where the courier was when the starting frame began.
            if (platform->isTriggered) return true;
            before = run().courier.pcPos.x;
            return false;
        },
        200));
    // It starts in the first frame that begins with the courier past x 24 (100 < x + 76).
    EXPECT_GT(before, 24.0f);
    // One step of 0.9 earlier he had not yet passed 24, so the platform started at the first
    // chance. The small allowance covers rounding in the summed steps.
    EXPECT_LE(before - 0.9f, 24.0f + 1e-4f);
    EXPECT_EQ(platform->body->GetLinearVelocity(), b2Vec2(10, 0));

    float lastX = platform->x;
    ASSERT_TRUE(game.stepUntil(
        [&] {
            // A platform of this kind travels from its own x to one width further, here 100 to
            // 120. lastX keeps the last place seen before the turn, so the two checks below show
            // that it turns in the first frame past 120.
            if (platform->body->GetLinearVelocity().x < 0) return true;
            lastX = platform->x;
            return false;
        },
        200));
    EXPECT_LE(lastX, 120.0f);
    EXPECT_GT(platform->x, 120.0f);
    EXPECT_FLOAT_EQ(platform->sprite->getPositionX(), 10 * platform->x);
    frames(10);
    EXPECT_LT(platform->x, 120.0f);
    EXPECT_FLOAT_EQ(platform->body->GetLinearVelocity().x, -10);
}

TEST_F(ObstacleContact, ASwitchOpensADoorAndAnotherClosesIt) {
    startStage(stageRecord(34, 60, 51, 4, 4, 3) + stageRecord(35, 150, 51, 4, 4, 3) +
               stageRecord(36, 200, 20, 2, 10, 3));
    objBox* door = boxAt(200);
    startRunning();
    ASSERT_TRUE(game.stepUntil([&] { return door->isTriggered; }, 200));
    // The switch saw the courier where the frame before had left him, within √19.5.
    const float dx = run().courier.pcPos.x - 0.9f - 60, dy = run().courier.pcPos.y - 51;
    EXPECT_LE(dx * dx + dy * dy, 19.5f);
    EXPECT_GT((dx - 0.9f) * (dx - 0.9f) + dy * dy, 19.5f);
    EXPECT_EQ(door->body->GetLinearVelocity(), b2Vec2(0, -20));
    ASSERT_TRUE(game.stepUntil([&] { return !door->isTriggered; }, 200));
    // The open door rests above the top of the screen: y -6 is drawn at 640 + 60 = 700.
    EXPECT_FLOAT_EQ(door->body->GetPosition().y, -6);
    EXPECT_FLOAT_EQ(door->sprite->getPositionY(), 700);
    EXPECT_EQ(door->body->GetLinearVelocity(), b2Vec2(0, 0));

    // The door's trigger was cleared when it stopped, so it can be set again by the closing switch
    // at 150; x 100 lies between the two switches.
    ASSERT_TRUE(game.stepUntil([&] { return door->isTriggered && run().courier.pcPos.x > 100; }, 200));
    EXPECT_EQ(door->body->GetLinearVelocity(), b2Vec2(0, 20));
    ASSERT_TRUE(game.stepUntil([&] { return !door->isTriggered; }, 200));
    // Closing ends at the y from the door's stage record, so opening and closing leave it where it
    // began.
    EXPECT_FLOAT_EQ(door->body->GetPosition().y, 20);
    EXPECT_FLOAT_EQ(door->body->GetPosition().x, 200);
    EXPECT_FLOAT_EQ(door->sprite->getPositionY(), 640 - 10 * 20);
    EXPECT_FALSE(run().courier.pcBox->isHit);
}

TEST_F(ObstacleContact, AnArrowTrapFiresOnceWithinRootFifteen) {
    struct Case {
        float dx, dy;
        bool fires;
    };
    // The squared distance is compared with 15: 3.87 gives 14.98 and fires, 3.88 gives 15.05 and
    // does not. On the diagonal, 9 + 2.44² = 14.95 fires and 9 + 2.46² = 15.05 does not.
    const Case cases[] = {{-3.87f, 0, true}, {-3.88f, 0, false}, {3.87f, 0, true},
                          {3, 2.44f, true},  {3, 2.46f, false},  {0, -3.87f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        startStage(stageRecord(32, kBoxX, kBoxY, 4, 4));
        objBox* trap = boxAt(kBoxX);
        placeCourier(kBoxX + c.dx, kBoxY + c.dy);
        run().checkBox();
        EXPECT_EQ(trap->isArrowFired, c.fires);
        EXPECT_EQ(run().physics.boxes->count(), c.fires ? 2u : 1u);
        // Without a shot the last object in the list is the trap itself, so the arrow checks must
        // be left out.
        if (!c.fires) continue;
        const auto* arrow = static_cast<objBox*>(run().physics.boxes->lastObject());
        EXPECT_EQ(arrow->type, 2);
        EXPECT_EQ(arrow->kind, 33);
        // The arrow starts 80 ahead of the courier, not at the trap, and flies back towards him.
        EXPECT_FLOAT_EQ(arrow->x, run().courier.pcPos.x + 80);
        EXPECT_FLOAT_EQ(arrow->y, kBoxY - 4);
        EXPECT_FLOAT_EQ(arrow->width, 0.6f);
        ASSERT_NE(arrow->body, nullptr);
        EXPECT_EQ(arrow->body->GetType(), b2_kinematicBody);
        EXPECT_EQ(arrow->body->GetLinearVelocity(), b2Vec2(-30, 0));
        EXPECT_FLOAT_EQ(bodyHalfSize(arrow->body).x, 0.3f);
        EXPECT_EQ(frameOf(arrow->sprite), "img_obj_arrow.png");
        EXPECT_EQ(arrow->sprite->getZOrder(), 55);
        EXPECT_FLOAT_EQ(arrow->sprite->getScale(), 1.5f);
        EXPECT_FLOAT_EQ(trap->sprite->getRotation(), 90);
        const engine::Node* flash = childAtZ(run().courier.pcBatch, 60, "img_obj_arrowef0.png");
        ASSERT_NE(flash, nullptr);
        EXPECT_EQ(flash->getPosition(), trap->sprite->getPosition() + engine::Vec2(90, 0));
        // Never again in this attempt, however near the courier comes.
        placeCourier(kBoxX, kBoxY);
        run().checkBox();
        EXPECT_EQ(run().physics.boxes->count(), 2u);
    }
}

TEST_F(ObstacleContact, AFlyingArrowFollowsItsBodyAndKills) {
    // An arrow leaves 4 above its trap, so a trap at y 55 sends it along y 51.
    startStage(stageRecord(32, 60, 55, 4, 4));
    startRunning();
    ASSERT_TRUE(game.stepUntil([&] { return boxAt(60)->isArrowFired; }, 200));
    auto* arrow = static_cast<objBox*>(run().physics.boxes->lastObject());
    const float firedAt = arrow->x;
    frames(3);
    EXPECT_LT(arrow->x, firedAt - 1.0f);
    EXPECT_EQ(arrow->sprite->getPosition(), engine::Vec2(10 * arrow->x, 640 - 10 * arrow->y));
    // It flies at y 51, the running courier's height: he dies of it.
    ASSERT_TRUE(game.stepUntil([&] { return run().courier.pcBox->isHit; }, 120));
    EXPECT_TRUE(run().death.isHazardHit);
    EXPECT_FLOAT_EQ(run().death.hazardY, arrow->y);
}

TEST_F(ObstacleContact, ObjectsLeftBehindAreDropped) {
    startStage(stageRecord(1, 100, 40, 10, 4) + stageRecord(2, 120, 40, 8, 4) +
               stageRecord(30, 110, 40, 4, 6));
    // Kept to see them leave their parents.
    const engine::RefPtr<engine::Sprite> blockSprite = boxAt(100)->sprite;  // right edge 105
    const engine::RefPtr<engine::Sprite> rectangle = boxAt(120)->sprite2;   // right edge 124
    const engine::RefPtr<engine::Sprite> kickable = kickableAt(110)->sprite;
    // Taken as a baseline because the world also holds bodies that are not in this stage line,
    // such as the ground.
    const int bodies = run().physics.world->GetBodyCount();

    placeCourier(135, 51);  // 105 is exactly 30 behind: stays
    run().checkBox();
    EXPECT_NE(boxAt(100), nullptr);
    placeCourier(135.1f, 51);
    run().checkBox();
    EXPECT_EQ(boxAt(100), nullptr);
    EXPECT_EQ(blockSprite->getParent(), nullptr);
    EXPECT_EQ(run().physics.world->GetBodyCount(), bodies - 1);
    EXPECT_NE(boxAt(120), nullptr);

    // The hazard's right edge is 124, which is now 30.1 behind him, just past the limit of 30.
    placeCourier(154.1f, 51);
    run().checkBox();
    EXPECT_EQ(boxAt(120), nullptr);
    EXPECT_EQ(rectangle->getParent(), nullptr);

    placeCourier(130, 51);  // a kickable object goes once its centre is more than 20 behind
    run().checkKobj();
    EXPECT_NE(kickableAt(110), nullptr);
    placeCourier(130.1f, 51);
    run().checkKobj();
    EXPECT_EQ(kickableAt(110), nullptr);
    EXPECT_EQ(kickable->getParent(), nullptr);
}

TEST_F(ObstacleContact, JumpBoxesArmAHighJumpOnlyUnderfoot) {
    startStage(stageRecord(31, kBoxX, 52, 6, 9));
    objBox* jumpBox = boxAt(kBoxX);
    struct Case {
        float x, y;
        int isAir;
        bool arms;
    };
    // The box spans x 97 to 103 and y 47.5 to 56.5. It arms when the courier is not in the air,
    // strictly between its sides, and between its top edge and its centre: 47.5 and 52 are both
    // refused, 47.6 and 51 accepted.
    const Case cases[] = {{kBoxX, 51, 0, true},        {kBoxX, 51, 1, false},    {kBoxX - 3, 51, 0, false},
                          {kBoxX + 2.9f, 51, 0, true}, {kBoxX, 47.5f, 0, false}, {kBoxX, 52, 0, false},
                          {kBoxX, 47.6f, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " air " << c.isAir);
        // Both flags start opposite to what arming sets, so a pass that changes nothing cannot
        // look like one that armed the jump.
        run().moves.isHighJump = false;
        run().moves.isSpringJump = true;
        placeCourier(c.x, c.y);
        run().courier.isAir = c.isAir;
        run().checkBox();
        // The first case arms the box, so the nullptr expected in the next one also shows that a
        // pass clears the box when the courier no longer stands on it.
        EXPECT_EQ(run().moves.highJumpBox, c.arms ? jumpBox : nullptr);
        EXPECT_EQ(run().moves.isHighJump, c.arms);
        EXPECT_EQ(run().moves.isSpringJump, !c.arms);
    }
    // Its spring shakes five times and comes back to rest.
    engine::Node* spring = jumpBox->sprite->getChildByTag(jumpBox->childTag);
    const engine::Vec2 rest = spring->getPosition();
    run().makeJumpAction(jumpBox);
    frames(4);
    EXPECT_GT(spring->getPositionY(), rest.y);
    frames(50);
    EXPECT_EQ(spring->numberOfRunningActions(), 0u);
    EXPECT_NEAR(spring->getPositionY(), rest.y, 1e-3f);
}

TEST_F(ObstacleContact, AnAutoJumpPadShowsItsBurstWhenLandedOn) {
    startStage(stageRecord(37, kBoxX, 52, 5.6f, 2));
    objBox* pad = boxAt(kBoxX);
    engine::Node* burst = pad->sprite->getChildByTag(800);
    // Called directly, without a landing, so the test covers the animation alone. The burst is
    // built hidden and has to be made visible here.
    run().makeAutoJumpAni(pad);
    EXPECT_TRUE(burst->isVisible());
    frames(2);
    EXPECT_EQ(frameOf(burst), "img_smjumpani0.png");
    frames(8);
    // Ten frames in, both the burst and the pad have moved on to their second picture.
    EXPECT_EQ(frameOf(burst), "img_smjumpani1.png");
    EXPECT_EQ(frameOf(pad->sprite), "img_smjump_1.png");
}

}  // namespace
