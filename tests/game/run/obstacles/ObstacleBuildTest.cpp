// Building the stage: what each stage record becomes (list, body, picture), the tiled boxes' param,
// the switches and their doors, the draw horizon, and the records that would make no sound body.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/loadTxt.h"
#include "data/objBox.h"
#include "engine/base/Array.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "tests/engine/service/LogCapture.h"
#include "tests/game/run/obstacles/ObstacleFixture.h"

namespace {

using ObstacleBuild = ObstacleFixture;

// Centre height of every table record in world units. With 10 px a unit and the axis flipped from
// 640, it lands at 640 − 10·40 = 240 px.
constexpr float kY = 40.0f;

// One table row: code, x, width, height and param are written into the stage, and the other fields
// are what the built record must show. The x also serves as the key that finds the record again,
// so no two rows may share one.
struct Built {
    const char* name;
    int code;
    float x, width, height;
    int param;
    bool kickable;  // in kickObjs rather than boxes
    // A code survives either as the type or as the kind. Code 30 gives type 30 with kind −1, codes
    // 14, 32 and 36 give type 1 with the code as kind, and 97 becomes type 2 with kind −1.
    int type, kind;
    // The body: none when both half sizes are 0.
    float halfWidth, halfHeight;
    // Body type, rotation and density are compared only for rows with a body; in the others these
    // values are fillers.
    b2BodyType bodyType;
    bool fixedRotation;
    float density;
    // The picture: a frame in pcBatch at z, or (frame nullptr) a rectangle on the game layer.
    const char* frame;
    // For the tiled row this is the expected drawZ, as its picture does not exist yet. Rows drawn
    // as a rectangle do not use it: their holder is always expected at 0.
    int z;
    const char* child;  // the first child's frame (or its start), or nullptr for none
    bool isDrawn;
    // Depending on the builder this is the left edge or a point half a width to the right of x.
    // The tiled box gives 100 − 9.6 / 2 = 95.2 and the kickable box 250 − 2 = 248, but the 10 wide
    // block gives 110 + 5 = 115. The pad and the jump box leave it at 0.
    float drawX;
};

// One record of each builder, side by side in one stage line.
const Built kBuilt[] = {
    {"tiled box", 1, 100, 9.6f, 4.8f, 0, false, 1, -1, 4.8f, 2.4f, b2_staticBody, false, 0, nullptr, 20,
     nullptr, false, 95.2f},
    {"block 10 x 4", 1, 110, 10, 4, 0, false, 1, -1, 6, 2, b2_staticBody, false, 0, "img_obj_100.png", 0,
     nullptr, true, 115},
    {"block 4 x 4", 1, 116, 4, 4, 0, false, 1, -1, 3, 2, b2_staticBody, false, 0, "img_obj_40.png", 0,
     nullptr, true, 118},
    {"solid 8 x 4", 1, 124, 8, 4, 0, false, 1, -1, 5, 2, b2_staticBody, false, 0, nullptr, 0, nullptr, true,
     128},
    {"fire", 2, 132, 4, 4, 0, false, 2, -1, 0.5f, 0.5f, b2_staticBody, false, 0, "img_obj_fire0.png", 0,
     "img_obj_fire", true, 134},
    {"hazard 8 x 4", 2, 140, 8, 4, 0, false, 2, -1, 5, 2, b2_staticBody, false, 0, nullptr, 0, nullptr, true,
     144},
    {"solid code 11", 11, 150, 6, 2, 0, false, 1, 11, 4, 1, b2_staticBody, false, 0, nullptr, 0, nullptr,
     true, 153},
    {"platform 14", 14, 170, 20, 2, 0, false, 1, 14, 11, 1, b2_kinematicBody, true, 20, "img_obj_move.png", 0,
     "img_obj_door3.png", true, 180},
    {"door", 36, 190, 2, 10, 7, false, 1, 36, 1, 5, b2_kinematicBody, true, 20, "img_obj_door4.png", 0,
     nullptr, true, 191},
    {"arrow trap", 32, 200, 4, 4, 0, false, 1, 32, 0, 0, b2_staticBody, false, 0, "img_obj_arrow0.png", 0,
     "img_obj_arrow1.png", true, 202},
    {"opening switch", 34, 206, 4, 4, 7, false, 1, 34, 0, 0, b2_staticBody, false, 0, "img_obj_open.png", -1,
     "img_obj_open1.png", true, 208},
    {"closing switch", 35, 212, 4, 4, 7, false, 1, 35, 0, 0, b2_staticBody, false, 0, "img_obj_close.png", -1,
     "img_obj_open1.png", true, 214},
    {"auto-jump pad", 37, 220, 5.6f, 2, 0, false, 1, 37, 2.8f, 1, b2_staticBody, false, 0, "img_smjump_0.png",
     21, "img_smjumpani0.png", true, 0},
    {"jump box", 31, 230, 6, 9, 0, false, 31, -1, 0, 0, b2_staticBody, false, 0, "img_obj_jump0.png", 19,
     "img_obj_jump1.png", true, 0},
    {"floor spikes", 97, 240, 4, 2, 0, false, 2, -1, 2, 1, b2_staticBody, false, 0, "img_sting.png", 0,
     nullptr, true, 238},
    {"kickable box", 30, 250, 4, 6, 0, true, 30, -1, 0, 0, b2_staticBody, false, 0, "img_ob8_3.png", 19,
     "img_obj_kick1_1.png", false, 248},
    {"second look", 300, 256, 4, 6, 0, true, 300, -1, 0, 0, b2_staticBody, false, 0, "img_ob8_2.png", 19,
     nullptr, false, 254},
    {"gift box", 40, 262, 4, 4, 0, true, 40, -1, 0, 0, b2_staticBody, false, 0, "img_giftbox_0.png", 19,
     nullptr, false, 260},
    {"unkickable", 41, 268, 4, 6, 3, true, 41, -1, 0, 0, b2_staticBody, false, 0, "img_obj_kick1.png", 19,
     nullptr, false, 266},
    {"jump-up 250", 42, 274, 4, 4, 250, true, 42, -1, 0, 0, b2_staticBody, false, 0, "img_ob16_3.png", 19,
     "img_ob16_7.png", false, 272},
    {"jump-up 50", 42, 280, 4, 4, 50, true, 42, -1, 0, 0, b2_staticBody, false, 0, "img_jmpup_0.png", 19,
     "img_ob16_6.png", false, 278},
    {"lift switch", 44, 286, 4, 4, 50, true, 44, -1, 0, 0, b2_staticBody, false, 0, "img_jmpup_0.png", 19,
     "img_ob16_6.png", false, 284},
    {"kick-down", 43, 292, 4, 4, 3, true, 43, -1, 0, 0, b2_staticBody, false, 0, "img_kickdown1.png", 19,
     "img_kickdown2.png", false, 290},
};

// Joins the rows of the half-open range [begin, end) into one stage line, all at height kY.
std::string stageOf(const Built* begin, const Built* end) {
    std::string line;
    for (const Built* c = begin; c != end; ++c)
        line += stageRecord(c->code, c->x, kY, c->width, c->height, c->param);
    return line;
}

TEST_F(ObstacleBuild, EachRecordBecomesItsObstacle) {
    startStage(stageOf(std::begin(kBuilt), std::end(kBuilt)));
    ASSERT_EQ(run().physics.boxes->count() + run().physics.kickObjs->count(), std::size(kBuilt));
    for (const Built& c : kBuilt) {
        SCOPED_TRACE(c.name);
        objBox* record = c.kickable ? kickableAt(c.x) : boxAt(c.x);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->type, c.type);
        EXPECT_EQ(record->kind, c.kind);
        EXPECT_FLOAT_EQ(record->y, kY);
        EXPECT_FLOAT_EQ(record->width, c.width);
        EXPECT_FLOAT_EQ(record->height, c.height);
        EXPECT_EQ(record->isDrawn, c.isDrawn);
        EXPECT_FLOAT_EQ(record->drawX, c.drawX);

        if (c.halfWidth == 0) {
            EXPECT_EQ(record->body, nullptr);
        } else {
            ASSERT_NE(record->body, nullptr);
            const b2Vec2 half = bodyHalfSize(record->body);
            EXPECT_FLOAT_EQ(half.x, c.halfWidth);
            EXPECT_FLOAT_EQ(half.y, c.halfHeight);
            EXPECT_FLOAT_EQ(record->body->GetPosition().x, c.x);
            EXPECT_FLOAT_EQ(record->body->GetPosition().y, kY);
            EXPECT_EQ(record->body->GetType(), c.bodyType);
            EXPECT_EQ(record->body->IsFixedRotation(), c.fixedRotation);
            b2Fixture* fixture = record->body->GetFixtureList();
            EXPECT_EQ(fixture->GetNext(), nullptr);
            EXPECT_FLOAT_EQ(fixture->GetDensity(), c.density);
            EXPECT_EQ(fixture->GetFriction(), 0.0f);
            EXPECT_EQ(fixture->GetRestitution(), 0.0f);
            EXPECT_FALSE(fixture->IsSensor());
            EXPECT_EQ(fixture->GetFilterData().groupIndex, -5);
            EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x0001);
            EXPECT_EQ(fixture->GetFilterData().maskBits, 0xFFFF);
            EXPECT_EQ(fixture->GetUserData().pointer, reinterpret_cast<uintptr_t>(record));
        }

        if (!c.frame) {
            if (c.type == 1 && c.kind == -1 && c.height > 4) {  // tiled later
                EXPECT_EQ(record->sprite, nullptr);
                EXPECT_EQ(record->drawZ, c.z);
                continue;
            }
            EXPECT_EQ(record->sprite, nullptr);
            ASSERT_NE(record->sprite2, nullptr);  // the rectangle's holder
            EXPECT_EQ(record->sprite2->getParent(), run().view.gameLayer);
            EXPECT_EQ(record->sprite2->getZOrder(), 0);
            EXPECT_EQ(record->sprite2->getPosition(), engine::Vec2(10 * c.x, 640 - 10 * kY));
            ASSERT_EQ(record->sprite2->getChildrenCount(), 1u);
            auto* rectangle = dynamic_cast<engine::DrawNode*>(record->sprite2->getChildren().front());
            ASSERT_NE(rectangle, nullptr);
            EXPECT_GT(rectangle->triangleCount(), 2u);  // the fill and its border
            continue;
        }
        ASSERT_NE(record->sprite, nullptr);
        EXPECT_EQ(frameOf(record->sprite), c.frame);
        EXPECT_EQ(record->sprite->getParent(), run().courier.pcBatch);
        EXPECT_EQ(record->sprite->getZOrder(), c.z);
        if (c.child) {
            ASSERT_FALSE(record->sprite->getChildren().empty());
            EXPECT_EQ(frameOf(record->sprite->getChildren().front()).rfind(c.child, 0), 0u);
        } else {
            EXPECT_TRUE(record->sprite->getChildren().empty());
        }
    }
}

TEST_F(ObstacleBuild, PicturesSitWhereTheirRecordsSay) {
    startStage(stageOf(std::begin(kBuilt), std::end(kBuilt)));
    auto spriteAt = [&](float x, bool kickable) { return (kickable ? kickableAt(x) : boxAt(x))->sprite; };
    // Kickable pictures stand on a lower line than their records; the block sits on its centre.
    EXPECT_EQ(spriteAt(110, false)->getPosition(), engine::Vec2(1100, 240));
    EXPECT_FLOAT_EQ(spriteAt(250, true)->getPositionY(), 640 - 10 * (kY - 1.5f));
    EXPECT_FLOAT_EQ(spriteAt(262, true)->getPositionY(), 640 - 10 * kY);
    EXPECT_FLOAT_EQ(spriteAt(292, true)->getPositionY(), 640 - 10 * (kY - 1.7f));
    EXPECT_FLOAT_EQ(spriteAt(240, false)->getPositionY(), 640 - 10 * (kY - 2));  // spikes
    EXPECT_EQ(spriteAt(250, true)->getChildren().front()->getPosition(), engine::Vec2(-7, 0));

    // The jump box stands on its bottom edge; its spring child carries the next jump-box tag.
    engine::Sprite* jumpBox = spriteAt(230, false);
    EXPECT_EQ(jumpBox->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(jumpBox->getPositionY(), 640 - 10 * (kY + 4.5f));
    EXPECT_EQ(boxAt(230)->childTag, 12346);
    EXPECT_EQ(run().physics.jumpBoxTag, 12346);
    EXPECT_NE(jumpBox->getChildByTag(12346), nullptr);

    // The pad's burst waits hidden on the pad's top; the kick-down box holds its two parts.
    engine::Node* burst = spriteAt(220, false)->getChildByTag(800);
    ASSERT_NE(burst, nullptr);
    EXPECT_FALSE(burst->isVisible());
    EXPECT_EQ(burst->getAnchorPoint(), engine::Vec2(0.5f, 1));
    EXPECT_FLOAT_EQ(burst->getPositionY(), spriteAt(220, false)->getContentSize().height);
    EXPECT_NE(spriteAt(292, true)->getChildByTag(801), nullptr);
    EXPECT_NE(spriteAt(292, true)->getChildByTag(802), nullptr);

    // Switches pulse and glow at 5 px below their centre; gears and flames keep turning.
    engine::Sprite* opening = spriteAt(206, false);
    EXPECT_FLOAT_EQ(opening->getScale(), 1.2f);
    EXPECT_EQ(opening->numberOfRunningActions(), 1u);
    const engine::Node* glow = opening->getChildren().front();
    EXPECT_FLOAT_EQ(glow->getPositionY(), opening->getContentSize().height / 2 - 5);
    EXPECT_FLOAT_EQ(glow->getScale(), 1.2f);
    EXPECT_FLOAT_EQ(spriteAt(212, false)->getChildren().front()->getScale(), 1.0f);
    engine::Sprite* platform = spriteAt(170, false);
    ASSERT_EQ(childrenShowing(platform, "img_obj_door3.png"), 2);
    for (const engine::Node* gear : platform->getChildren()) {
        EXPECT_EQ(gear->getZOrder(), -1);
        EXPECT_FLOAT_EQ(gear->getScale(), 0.6f);
        EXPECT_EQ(gear->numberOfRunningActions(), 1u);
    }
    EXPECT_EQ(spriteAt(132, false)->getChildren().front()->numberOfRunningActions(), 1u);
    EXPECT_FLOAT_EQ(boxAt(170)->moveMinX, 150.0f);
    EXPECT_FLOAT_EQ(boxAt(170)->moveMaxX, 170.0f);

    // Spikes: a triangle with its base on the bottom edge and its point at the top centre.
    const auto* spikes = static_cast<const b2PolygonShape*>(boxAt(240)->body->GetFixtureList()->GetShape());
    ASSERT_EQ(spikes->m_count, 3);
    std::vector<b2Vec2> corners(spikes->m_vertices, spikes->m_vertices + 3);
    auto has = [&](float x, float y) {
        return std::any_of(corners.begin(), corners.end(), [&](b2Vec2 v) { return v.x == x && v.y == y; });
    };
    EXPECT_TRUE(has(-2, 1) && has(0, -1) && has(2, 1));
}

// Code 14 has its record at the right end of the travel and code 15 at the left end. With these
// sizes the ends lie 20 apart: 100 to 120 for the first, 160 to 180 for the second.
TEST_F(ObstacleBuild, MovingPlatformsKnowTheirTravel) {
    startStage(stageRecord(14, 120, 30, 20, 2) + stageRecord(15, 160, 30, 20, 2));
    EXPECT_FLOAT_EQ(boxAt(120)->moveMinX, 100.0f);
    EXPECT_FLOAT_EQ(boxAt(120)->moveMaxX, 120.0f);
    EXPECT_FLOAT_EQ(boxAt(160)->moveMinX, 160.0f);
    EXPECT_FLOAT_EQ(boxAt(160)->moveMaxX, 180.0f);
}

TEST_F(ObstacleBuild, TiledBoxesDecodeTheirParam) {
    struct Case {
        int code;
        int param;
        float x;
        bool isCeiling, isFloor;
        int storedParam, drawZ;
        int param2;  // only lift boxes read it; the others keep the line's last value
    };
    // The param packs flags with a number. From 1000 up, 1000 comes off and the box is neither
    // ceiling nor floor: 1005 leaves 5. Below that the box is a floor, and for code 1 a value from
    // 100 up also makes it a ceiling and loses 100, so 150 leaves 50 while 99 stays 99. Code 45
    // skips that step and keeps 150. The draw z is what is left plus 20.
    const Case cases[] = {
        {1, 150, 100, true, true, 50, 70, 0},   {45, 150, 110, false, true, 150, 170, 2},
        {1, 1005, 120, false, false, 5, 25, 2}, {45, 1005, 130, false, false, 5, 25, 2},
        {1, 99, 140, false, true, 99, 119, 2},  {1, 100, 150, true, true, 0, 20, 2},
        {1, 0, 160, false, true, 0, 20, 2},
    };
    std::string line;
    for (const Case& c : cases) line += stageRecord(c.code, c.x, 30, 4.8f, 9.6f, c.param, c.param2);
    startStage(line);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        objBox* box = boxAt(c.x);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->type, 1);
        EXPECT_EQ(box->kind, c.code == 45 ? 45 : -1);
        EXPECT_EQ(box->isCeiling, c.isCeiling);
        EXPECT_EQ(box->isFloor, c.isFloor);
        EXPECT_EQ(box->param, c.storedParam);
        EXPECT_EQ(box->drawZ, c.drawZ);
        EXPECT_EQ(box->param2, c.param2);
        EXPECT_FALSE(box->isDrawn);
        EXPECT_FLOAT_EQ(bodyHalfSize(box->body).x, 2.4f);
        EXPECT_FLOAT_EQ(bodyHalfSize(box->body).y, 4.8f);
    }
}

TEST_F(ObstacleBuild, TheGroundAndTheCourierCollideWithObstacles) {
    startStage(stageRecord(1, 100, 40, 9.6f, 4.8f) + stageRecord(2, 120, 40, 8, 4));
    const objBox* ground = run().physics.bottomBox.get();
    ASSERT_NE(ground->body, nullptr);
    EXPECT_EQ(run().physics.boxes->indexOfObject(ground), engine::Array::npos);
    const b2Vec2 half = bodyHalfSize(ground->body);
    EXPECT_FLOAT_EQ(half.x, 75.0f);
    EXPECT_FLOAT_EQ(half.y, 5.5f);
    EXPECT_EQ(ground->body->GetFixtureList()->GetFilterData().groupIndex, 0);
    EXPECT_EQ(ground->body->GetFixtureList()->GetUserData().pointer, reinterpret_cast<uintptr_t>(ground));
    EXPECT_EQ(ground->body->GetFixtureList()->GetFriction(), 0.0f);
    // Group −5 keeps obstacles apart, but each collides with the ground and the courier (group 0).
    const b2Filter obstacle = boxAt(100)->body->GetFixtureList()->GetFilterData();
    const b2Filter other = boxAt(120)->body->GetFixtureList()->GetFilterData();
    EXPECT_EQ(obstacle.groupIndex, other.groupIndex);
    EXPECT_LT(obstacle.groupIndex, 0);
    EXPECT_NE(ground->body->GetFixtureList()->GetFilterData().groupIndex, obstacle.groupIndex);

    // The ground's pictures: two bands on the game layer and five strips in the courier batch.
    for (int tag : {1006, 1007}) {
        engine::Node* band = run().view.gameLayer->getChildByTag(tag);
        ASSERT_NE(dynamic_cast<engine::DrawNode*>(band), nullptr);
        EXPECT_EQ(band->getZOrder(), 1000);
        EXPECT_FLOAT_EQ(band->getPositionX(), 480.0f);
    }
    EXPECT_FLOAT_EQ(run().view.gameLayer->getChildByTag(1006)->getPositionY(), 40.0f);
    EXPECT_FLOAT_EQ(run().view.gameLayer->getChildByTag(1007)->getPositionY(), 16.0f);
    for (std::size_t i = 0; i < run().view.grounds.size(); ++i) {
        engine::Sprite* strip = run().view.grounds[i];
        EXPECT_EQ(frameOf(strip), "img_ground1_6.png");
        EXPECT_EQ(strip->getParent(), run().courier.pcBatch);
        EXPECT_EQ(strip->getZOrder(), 49);
        EXPECT_EQ(strip->getPosition(), engine::Vec2(295.0f * static_cast<float>(i), 95));
    }
}

TEST_F(ObstacleBuild, MarkersFillTheRunsListsInsteadOfBoxes) {
    startStage(stageRecord(999, 120, 40, 2, 2) + stageRecord(999, 110, 40, 2, 2) +
               stageRecord(888, 130, 50, 2, 2) + stageRecord(-2, 300, 50, 2, 2) +
               stageRecord(19, 140, 40, 4, 4) + stageRecord(1, 150, 40, 4, 4));
    EXPECT_EQ(run().physics.boxes->count(), 1u);  // only the block
    EXPECT_EQ(run().jumpGuide.guides->count(), 2u);
    // The guides in stage order: the first is current, the other waits.
    EXPECT_FLOAT_EQ(run().jumpGuide.nextJumpArea, 110 - 0.4f);
    ASSERT_EQ(run().jumpGuide.jumpAreas.size(), 1u);
    EXPECT_FLOAT_EQ(run().jumpGuide.jumpAreas.front(), 120 - 0.4f);
    ASSERT_EQ(run().jumpGuide.slideAreas.size(), 1u);
    EXPECT_FLOAT_EQ(run().jumpGuide.slideAreas.front(), 130);
    EXPECT_FLOAT_EQ(run().finish.finishLineX, 300);
    EXPECT_FLOAT_EQ(run().finish.finishKickX, 380);
}

// Switches and doors are matched by param: two switches and two doors share 5, one switch has 9
// with no door, and one door has 6 with no switch.
TEST_F(ObstacleBuild, ASwitchMovesOnlyTheFirstDoorOfItsLinkNumber) {
    startStage(stageRecord(34, 100, 40, 4, 4, 5) + stageRecord(35, 110, 40, 4, 4, 5) +
               stageRecord(34, 120, 40, 4, 4, 9) + stageRecord(36, 150, 20, 2, 10, 5) +
               stageRecord(36, 160, 20, 2, 10, 5) + stageRecord(36, 170, 20, 2, 10, 6));
    objBox* first = boxAt(150);
    objBox* second = boxAt(160);
    objBox* other = boxAt(170);
    auto speedOf = [](const objBox* door) { return door->body->GetLinearVelocity(); };

    // This call has to come first: a door's isTriggered flag is still set after a later match, so
    // only now can all three doors be expected untouched.
    run().checkDoor(boxAt(120));  // link 9: no door
    for (const objBox* door : {first, second, other}) {
        EXPECT_FALSE(door->isTriggered);
        EXPECT_EQ(speedOf(door), b2Vec2(0, 0));
    }
    run().checkDoor(boxAt(100));  // opens: up
    EXPECT_TRUE(first->isTriggered);
    EXPECT_EQ(speedOf(first), b2Vec2(0, -20));
    EXPECT_FALSE(second->isTriggered);
    EXPECT_EQ(speedOf(second), b2Vec2(0, 0));
    EXPECT_FALSE(other->isTriggered);
    // The first door is already triggered, yet the closing switch must pick it again and turn its
    // speed from −20 to 20, and not move on to the second door with the same number.
    run().checkDoor(boxAt(110));  // closes: down
    EXPECT_EQ(speedOf(first), b2Vec2(0, 20));
    EXPECT_EQ(speedOf(second), b2Vec2(0, 0));
}

TEST_F(ObstacleBuild, TiledBoxesAreDrawnOnceInsideTheHorizon) {
    startStage(stageRecord(1, 100, 40, 4.8f, 9.6f) + stageRecord(1, 110, 40, 4.8f, 9.6f) +
               stageRecord(1, 120, 40, 4.8f, 9.6f));
    objBox* boxes[] = {boxAt(100), boxAt(110), boxAt(120)};
    boxes[0]->drawX = 149.99f;
    boxes[1]->drawX = 150.0f;
    boxes[2]->drawX = 153.99f;

    struct Step {
        float bottomNextX;
        bool drawn[3];
    };
    // Before the courier has moved the horizon is 150; then 54 past bottomNextX.
    const Step steps[] = {
        {0.0f, {true, false, false}},  {-10.0f, {true, false, false}}, {95.5f, {true, false, false}},
        {96.0f, {true, false, false}},  // 150: a left edge at 150 is not inside
        {96.01f, {true, true, false}}, {100.0f, {true, true, true}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.bottomNextX);
        run().physics.bottomNextX = step.bottomNextX;
        run().addObjectToBach();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(boxes[i]->isDrawn, step.drawn[i]) << i;
    }
    // Drawn once: the same container stays, nothing is added again.
    engine::Sprite* container = boxes[0]->sprite;
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->getParent(), run().courier.pcBatch);
    EXPECT_EQ(container->getZOrder(), boxes[0]->drawZ);
    const std::size_t children = run().courier.pcBatch->getChildrenCount();
    run().addObjectToBach();
    EXPECT_EQ(boxes[0]->sprite, container);
    EXPECT_EQ(run().courier.pcBatch->getChildrenCount(), children);
}

TEST_F(ObstacleBuild, TheRunningFrameLoopDrawsWhatComesNear) {
    startStage(stageRecord(1, 140, 40, 4.8f, 9.6f) + stageRecord(1, 200, 40, 4.8f, 9.6f));
    EXPECT_FALSE(boxAt(140)->isDrawn);  // nothing is drawn before the run starts
    startRunning();
    EXPECT_TRUE(boxAt(140)->isDrawn);
    EXPECT_FALSE(boxAt(200)->isDrawn);
    ASSERT_TRUE(game.stepUntil([&] { return boxAt(200)->isDrawn; }, 200));
    // Drawn in the frame after its left edge came within 130 of the courier (who ran 0.9 since).
    const float ahead = boxAt(200)->drawX - run().courier.pcPos.x;
    EXPECT_LE(ahead, 130.0f - 0.9f);
    EXPECT_GT(ahead, 130.0f - 1.8f);
}

// A malformed record (here a lone code, a box without height, a fire too small for its inset) builds
// nothing and is named in the log; the records around it are built.
TEST_F(ObstacleBuild, ARecordThatWouldMakeAnEmptyBodyIsLoggedAndSkipped) {
    LogCapture log;
    startStage("5;" + stageRecord(1, 100, 40, 10, 0) + stageRecord(2, 110, 40, 4, 3) +
               stageRecord(37, 115, 40, 0, 2) + stageRecord(97, 118, 40, 4, 0) +
               stageRecord(1, 120, 40, 0, 9.6f) + stageRecord(1, 130, 40, 4, 4));
    ASSERT_EQ(run().physics.boxes->count(), 1u);
    EXPECT_NE(boxAt(130), nullptr);
    int skipped = 0;
    for (const std::string& line : log.lines()) {
        if (line.find("not built") != std::string::npos) ++skipped;
    }
    EXPECT_EQ(skipped, 6);
    const bool namesTheRecord =
        std::any_of(log.lines().begin(), log.lines().end(), [](const std::string& line) {
            return line.find("type 1, kind -1 at (100, 40)") != std::string::npos;
        });
    EXPECT_TRUE(namesTheRecord);
    // The run goes on over them.
    startRunning();
    frames(30);
    EXPECT_FALSE(run().courier.pcBox->isHit);
}

// A stage file that is no text (here it holds a zero byte) builds nothing: the run stops under a
// message naming the file instead of starting an empty stage.
TEST_F(ObstacleBuild, AStageFileThatCannotBeReadIsShownNotPlayed) {
    LogCapture log;
    startStage(std::string("1,0,0,50,10\0;", 13));
    EXPECT_EQ(run().physics.boxes->count(), 0u);
    EXPECT_TRUE(run().status.isStageUnreadable);
    EXPECT_TRUE(run().status.isPaused);
    const bool named = std::any_of(log.lines().begin(), log.lines().end(), [](const std::string& line) {
        return line.find("txt/stg1.txt") != std::string::npos && line.find("zero byte") != std::string::npos;
    });
    EXPECT_TRUE(named);
}

// A stage that crowds more boxes into one place than any stage needs (the physics would take them at a
// cost by the square of their number) is shown as a broken stage, not played.
TEST_F(ObstacleBuild, AStageBeyondSaneBoundsIsShownNotPlayed) {
    LogCapture log;
    std::string crowd;
    for (int i = 0; i <= loadTxt::kMaxRecordsPerScreen; ++i) crowd += "1,0,0,9,9;";
    startStage(crowd);
    EXPECT_EQ(run().physics.boxes->count(), 0u);
    EXPECT_TRUE(run().status.isStageUnreadable);
    EXPECT_TRUE(run().status.isPaused);
    const bool named = std::any_of(log.lines().begin(), log.lines().end(), [](const std::string& line) {
        return line.find("txt/stg1.txt: more than 100 records meet") != std::string::npos;
    });
    EXPECT_TRUE(named);
}

}  // namespace
