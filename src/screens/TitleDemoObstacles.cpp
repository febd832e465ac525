// The title demo's obstacles: one random group of five patterns at a time, laid from bottomNextX on,
// with the places where the courier jumps and slides by himself; their builders; and dropping what
// the courier has passed.

#include <box2d/box2d.h>

#include <cstdint>

#include "data/UtilsImage.h"
#include "data/objBox.h"
#include "engine/base/Array.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "mechanics/ObstacleBodies.h"
#include "mechanics/ObstacleConstants.h"
#include "mechanics/RunConstants.h"
#include "screens/TitleDemoConstants.h"
#include "screens/titleLay.h"

using namespace run;
using namespace titleDemo;

namespace {

enum Group : std::uint32_t { kGearOrSlideGroup = 0, kBoxGroup = 1, kSpikesGroup = 2, kKickBoxGroup = 3 };

constexpr float kGroupLead = 30.0f;    // most groups stand 30 past bottomNextX
constexpr float kKickBoxLead = 20.0f;  // kickable boxes and the gear stand 20 past it
constexpr float kSecondKickBoxLead = 32.0f;
constexpr float kSpikesJumpBefore = 10.0f;
constexpr float kBoxJumpBefore = 12.0f;    // before the box's left edge
constexpr float kLinkedBoxOffset = 34.4f;  // from the gear
constexpr float kHangingBoxOffset = 35.2f;
constexpr int kCeilingParam = 100;  // tiled box param 100 and up: hanging from above
constexpr int kTiledBoxZ = 20;      // tiled boxes are drawn at their style + 20
constexpr int kSlideBoxZ = 20;
constexpr int kKickableZ = 19;
constexpr float kSlideTileWidth = 4.8f;  // the one slide box width, drawn by one 48-px tile
constexpr float kSpikesSpriteLift = 2.0f;
constexpr float kKickBoxSpriteLift = 1.5f;  // kickable and unkickable boxes sit 1.5 above their centre

// One tiled box of a box group (type, centre y, width, height; x is the group's).
struct BoxShape {
    float y;
    float width;
    float height;
};
constexpr BoxShape kBoxShapes[] = {{51.6f, 14.4f, 14.4f}, {51.6f, 9.6f, 14.4f}, {54.2f, 19.2f, 9.6f}};
constexpr std::uint32_t kLowWideBox = 2;
constexpr BoxShape kFloatingBar{42.0f, 9.6f, 4.8f};
constexpr float kFloatingBarOffset = 16.8f;

}  // namespace

// --- The generator -----------------------------------------------------------------------------------

void titleLay::makeBoxes() {
    const float from = bottomNextX;
    switch (UtilsImage::numRand() & 3u) {
        case kSpikesGroup: {
            const float x = from + kGroupLead;
            createBotSting(x, 52.0f, 4.0f, 4.0f);
            jumpAreas.push_back(x - kSpikesJumpBefore);
            spawnInterval = kGroupFrames;
            break;
        }
        case kKickBoxGroup:
            createKobj(kTypeKickBox, from + kKickBoxLead, 49.0f, 6.0f, 10.0f, 0);
            if ((UtilsImage::numRand() & 1u) == 1u) {
                createKobj(kTypeKickBox, from + kSecondKickBoxLead, 49.0f, 6.0f, 10.0f, 0);
            }
            spawnInterval = kGroupFrames;
            break;
        case kBoxGroup: {
            const std::uint32_t variant = UtilsImage::numRand() % 3u;
            const float x = from + kGroupLead;
            const BoxShape& box = kBoxShapes[variant];
            createBoxObj(kKindNone, x, box.y, box.width, box.height, 0, 0);
            jumpAreas.push_back(x - box.width / 2 - kBoxJumpBefore);
            if (variant == kLowWideBox) {
                createBoxObj(kKindNone, x + kFloatingBarOffset, kFloatingBar.y, kFloatingBar.width,
                             kFloatingBar.height, 0, 0);
                jumpAreas.push_back(x);
            }
            spawnInterval = kGroupFrames;
            break;
        }
        case kGearOrSlideGroup:
            if ((UtilsImage::numRand() & 1u) == 0u) {
                createUpGearAndBox();
                spawnInterval = kGearGroupFrames;
            } else {
                const float x = from + kGroupLead;
                createSlidBox(x, 29.0f, kSlideTileWidth, 43.2f);
                slideAreas.push_back(x);
                spawnInterval = kGroupFrames;
            }
            break;
    }
}

// The courier kicks the gear, which raises the linked box, and slides past it and the hanging box.
void titleLay::createUpGearAndBox() {
    const float gearX = bottomNextX + kKickBoxLead;
    createKobj(kTypeJumpUpSwitch, gearX, 50.6f, 10.0f, 7.0f, linkNumber);
    createKobj(kTypeUnkickable, gearX + kLinkedBoxOffset, 49.0f, 6.0f, 10.0f, linkNumber);
    slideAreas.push_back(gearX + kLinkedBoxOffset);
    createBoxObj(kKindNone, gearX + kHangingBoxOffset, 23.0f, 9.6f, 43.2f, kCeilingParam, 0);
    ++linkNumber;
    if (linkNumber > kLastLinkNumber) linkNumber = kFirstLinkNumber;
}

// --- Builders ----------------------------------------------------------------------------------------

void titleLay::createBoxObj(int kind, float x, float y, float width, float height, int param, int param2) {
    objBox* record = ObstacleBodies::appendRecord(boxes.get(), kTypeSolid, kind, x, y, width, height);
    record->isCeiling = param >= kCeilingParam;
    record->param = record->isCeiling ? param - kCeilingParam : param;
    record->drawZ = record->param + kTiledBoxZ;
    record->param2 = param2;
    record->drawX = x - width / 2;
    record->isDrawn = false;
    ObstacleBodies::createBoxBody(*world, record, width / 2, height / 2, ObstacleBodies::kStaticObstacle);
    UtilsImage::addSpritesToBachNode(record, courier.pcBatch);
}

// Spikes: a triangle with its point up. Never fatal in the demo.
void titleLay::createBotSting(float x, float y, float width, float height) {
    objBox* record = ObstacleBodies::appendRecord(boxes.get(), kTypeHazard, kKindNone, x, y, width, height);
    record->drawX = x - width / 2;
    record->isDrawn = true;
    ObstacleBodies::createSpikesBody(*world, record);
    record->sprite = engine::Sprite::createWithSpriteFrameName("img_sting.png");
    record->sprite->setPosition(screenPointOf(x, y - kSpikesSpriteLift));
    courier.pcBatch->addChild(record->sprite, 0);
}

// A box hanging from above into the standing courier's height, above the sliding courier.
void titleLay::createSlidBox(float x, float y, float width, float height) {
    objBox* record = ObstacleBodies::appendRecord(boxes.get(), kTypeSolid, kKindNone, x, y, width, height);
    ObstacleBodies::createBoxBody(*world, record, width / 2, height / 2, ObstacleBodies::kStaticObstacle);
    if (width != kSlideTileWidth) return;
    record->sprite = engine::Sprite::createWithSpriteFrameName("img_48.png");
    record->sprite->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    record->sprite->setPosition(screenPointOf(x, y + height / 2));
    courier.pcBatch->addChild(record->sprite, kSlideBoxZ);
}

void titleLay::createKobj(int type, float x, float y, float width, float height, int param) {
    objBox* record = ObstacleBodies::appendRecord(kickObjs.get(), type, kKindNone, x, y, width, height);
    record->startX = x;
    record->startY = y;
    record->param = param;
    record->drawX = x - width / 2;
    record->drawZ = kKickableZ;
    float spriteY = y;
    switch (type) {
        case kTypeKickBox: {
            spriteY = y - kKickBoxSpriteLift;
            record->sprite = engine::Sprite::createWithSpriteFrameName("img_ob8_3.png");
            engine::Sprite* face = engine::Sprite::createWithSpriteFrameName("img_obj_kick1_1.png");
            face->setAnchorPoint(engine::Vec2(0, 0));
            face->setPosition(-7, 0);
            record->sprite->addChild(face);
            break;
        }
        case kTypeUnkickable:
            spriteY = y - kKickBoxSpriteLift;
            record->sprite = engine::Sprite::createWithSpriteFrameName("img_obj_kick1.png");
            break;
        default:
            record->sprite = engine::Sprite::createWithSpriteFrameName("img_jmpup_0.png");
            break;
    }
    record->sprite->setPosition(screenPointOf(x, spriteY));
    courier.pcBatch->addChild(record->sprite, kKickableZ);
}

// --- Dropping what is behind ---------------------------------------------------------------------------

void titleLay::checkBox() {
    const float behind = courier.pcPos.x - kBoxDropBehind;
    for (std::size_t i = boxes->count(); i-- > 0;) {
        auto* record = static_cast<objBox*>(boxes->objectAtIndex(i));
        if (record->x + record->width / 2 >= behind) continue;
        dropRecord(record);
        boxes->removeObjectAtIndex(i);
    }
}

void titleLay::dropRecord(objBox* record) {
    if (record->body) world->DestroyBody(record->body);
    record->body = nullptr;
    for (engine::Sprite** sprite : {&record->sprite, &record->sprite2, &record->sprite3}) {
        if (*sprite) (*sprite)->removeFromParentAndCleanup(true);
        *sprite = nullptr;
    }
}
