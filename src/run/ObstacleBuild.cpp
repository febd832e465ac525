// Building the stage: each stage record becomes a Box2D body, sprites and an entry of `boxes` or
// `kickObjs`; the ground that travels under the courier; the lazy draw horizon of tiled boxes; and the
// two changes made to obstacles during play, an arrow shot and a door set moving.

#include <box2d/box2d.h>

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "data/StageSource.h"
#include "data/UtilsImage.h"
#include "data/loadTxt.h"
#include "data/objBox.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/scene/CallFuncN.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/Sequence.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"
#include "mechanics/ObstacleBodies.h"
#include "mechanics/ObstacleConstants.h"
#include "mechanics/RunConstants.h"
#include "mechanics/RunScenery.h"
#include "run/gameRun.h"

using namespace run;

namespace {

constexpr float kFinishKickLead = 80.0f;    // the final kick comes 80 past the finish line
constexpr float kPlainBodyOverhang = 1.0f;  // a plain body reaches this far beyond its picture, each side
constexpr float kFireInset = 1.5f;          // a fire's body is this much smaller than its picture, each side
constexpr int kCeilingParam = 100;          // tiled box param 100 … 999: drawn hanging
constexpr int kFloorlessParam = 1000;  // tiled box param 1000 and up: landing on it keeps the stand height
constexpr int kTiledBoxZ = 20;         // tiled boxes are drawn at their style + 20
constexpr int kKickableZ = 19;
constexpr int kPadZ = 21;
constexpr int kArrowZ = 55;
constexpr int kArrowFlashZ = 60;
constexpr float kArrowLead = 80.0f;  // an arrow starts this far ahead of the courier
constexpr float kArrowDrop = 4.0f;   // and this far above the trap's centre
constexpr float kArrowSize = 0.6f;
constexpr float kArrowSpeed = 30.0f;  // world units per second, toward the courier
constexpr float kArrowFlashOffsetX = 90.0f;
constexpr float kArrowFlashFrameSeconds = 0.05f;
constexpr float kFireFrameSeconds = 0.06f;
constexpr std::uint32_t kFireFrames = 4;
constexpr float kSwitchPulseSeconds = 0.3f;
constexpr float kSwitchPulseScale = 1.2f;
constexpr float kSpikesSpriteLift = 2.0f;    // the spikes picture sits 2 above the record's centre
constexpr float kDrawHorizonAhead = 54.0f;   // past bottomNextX
constexpr float kFixedDrawHorizon = 150.0f;  // before the courier has moved
// Below this a box's half size is no shape Box2D can collide (its linear slop).
constexpr float kMinBodyHalfSize = b2_linearSlop;

// A malformed stage record (a lone code, a zero height) would hand Box2D a degenerate shape; such a
// record is not built and the log says which one it was.
bool isBuildableBody(int type, int kind, float x, float y, float halfWidth, float halfHeight) {
    if (halfWidth > kMinBodyHalfSize && halfHeight > kMinBodyHalfSize) return true;
    engine::log("stage record of type %d, kind %d at (%g, %g) not built: its body would be %g x %g", type,
                kind, x, y, 2 * halfWidth, 2 * halfHeight);
    return false;
}

engine::Sprite* frameSprite(const char* frameName) {
    return engine::Sprite::createWithSpriteFrameName(frameName);
}

// A child sprite on the centre of its parent's content.
engine::Sprite* addCentredChild(engine::Sprite* parent, const char* frameName, int z = 0) {
    engine::Sprite* child = frameSprite(frameName);
    const engine::Size size = parent->getContentSize();
    child->setPosition(size.width / 2, size.height / 2);
    parent->addChild(child, z);
    return child;
}

engine::Action* spinForever(float degreesPerSecond) {
    return engine::RepeatForever::create(engine::RotateBy::create(1.0f, degreesPerSecond));
}

// The flame cycles 1, 2, 3, 4 from a random start, so neighbouring fires do not flicker together.
engine::Action* flameForever() {
    const std::uint32_t start = UtilsImage::numRand() & 3u;
    std::vector<engine::Ref*> frames;
    char name[32];
    for (std::uint32_t i = 1; i <= kFireFrames; ++i) {
        std::uint32_t frame = start + i;
        if (frame > kFireFrames) frame -= kFireFrames;
        std::snprintf(name, sizeof name, "img_obj_fire%u.png", frame);
        if (engine::SpriteFrame* spriteFrame =
                engine::SpriteFrameCache::getInstance()->spriteFrameByName(name)) {
            frames.push_back(spriteFrame);
        }
    }
    return engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::create(frames, kFireFrameSeconds)));
}

engine::Action* pulseForever() {
    auto* grow = engine::ScaleBy::create(kSwitchPulseSeconds, kSwitchPulseScale);
    return engine::RepeatForever::create(engine::Sequence::create({grow, grow->reverse()}));
}

bool isKickableType(int type) {
    switch (type) {
        case kTypeKickBox:
        case kTypeGiftBox:
        case kTypeUnkickable:
        case kTypeJumpUpSwitch:
        case kTypeKickDown:
        case kTypeLiftSwitch:
        case kTypeKickBoxSecondLook:
            return true;
        default:
            return false;
    }
}

bool isMovingPlatform(int kind) {
    return kind == kKindMovingLeft || kind == kKindMovingRight;
}

bool isFire(int type, int kind, float width) {
    return type == kTypeHazard && kind == kKindNone && width == 4.0f;
}

// The block pictures of one-row solid boxes, by width.
const char* blockFrame(int type, int kind, float width, float height) {
    if (type != kTypeSolid || kind != kKindNone || height != 4.0f) return nullptr;
    if (width == 4.0f) return "img_obj_40.png";
    if (width == 10.0f) return "img_obj_100.png";
    if (width == 20.0f) return "img_obj_200.png";
    return nullptr;
}

}  // namespace

// --- The stage --------------------------------------------------------------------------------------

void gameRun::makeBoxes(int stageNumber) {
    const GivenStage* given = stageSource::current();
    const engine::RefPtr<loadTxt> loader = given ? engine::makeRef<loadTxt>(givenStageName(*given))
                                                 : engine::makeRef<loadTxt>(stageNumber, true);
    const loadTxt::Report report = given ? loader->loadingBytes(given->text) : loader->loadingTxt();
    if (!report.ok()) engine::log("%s", report.describe().c_str());
    if (!report.fileRead) showStageFileError(stageNumber);
    for (engine::Ref* item : *loader->getRecords()) {
        const auto* record = static_cast<const objBox*>(item);
        switch (record->type) {
            case kTypeGuidePoint:
                jumpGuide.jumpAreas.push_back(record->x - kGuideAreaOffset);
                createGuideArray(record->x, record->y);
                break;
            case kTypeSlideArea:
                jumpGuide.slideAreas.push_back(record->x);
                break;
            case kTypeFinishLine:
                finish.finishLineX = record->x;
                finish.finishKickX = record->x + kFinishKickLead;
                break;
            case kTypeFinishBox:
                finish.finishBoxY = record->y;
                createFinishBox();
                break;
            default:
                createBox(record->type, record->kind, record->x, record->y, record->width, record->height,
                          record->param, record->param2);
        }
    }
    popNextJumpArea();
}

void gameRun::createBox(int type, int kind, float x, float y, float width, float height, int param,
                        int param2) {
    if (type == kTypeIgnored) return;
    if (isKickableType(type)) {
        createKobj(type, x, y, width, height, param);
    } else if (type == kTypeFloorSpikes) {
        createBotSting(x, y, width, height);
    } else if (type == kTypeSolid && (kind == kKindLiftBox || kind == kKindNone) &&
               height > kTiledMinHeight) {
        createBoxObj(kind, x, y, width, height, param, param2);
    } else if (type == kTypeSolid && kind == kKindSpringPad) {
        createAutoJump(x, y, width, height);
    } else if (type == kTypeJumpBox) {
        createJumpBox(x, y, width, height);
    } else {
        createPlainObject(type, kind, x, y, width, height, param);
    }
}

// --- Plain objects ------------------------------------------------------------------------------------

void gameRun::createPlainObject(int type, int kind, float x, float y, float width, float height, int param) {
    const bool hasBody = kind != kKindArrowTrap && kind != kKindOpenSwitch && kind != kKindCloseSwitch;
    ObstacleBodies::BodySettings settings = ObstacleBodies::kStaticObstacle;
    float halfWidth = width / 2 + kPlainBodyOverhang;
    float halfHeight = height / 2;
    if (kind == kKindDoor) {
        settings = ObstacleBodies::kMovingObstacle;
        halfWidth = width / 2;
    } else if (isMovingPlatform(kind)) {
        settings = ObstacleBodies::kMovingObstacle;
    } else if (isFire(type, kind, width)) {
        halfWidth = width / 2 - kFireInset;
        halfHeight = height / 2 - kFireInset;
    }
    if (hasBody && !isBuildableBody(type, kind, x, y, halfWidth, halfHeight)) return;

    objBox* record = ObstacleBodies::appendRecord(physics.boxes.get(), type, kind, x, y, width, height);
    record->drawX = x + width / 2;
    record->isDrawn = true;
    record->param = param;
    if (kind == kKindMovingLeft) {
        record->moveMinX = x - width;
        record->moveMaxX = x;
    } else if (kind == kKindMovingRight) {
        record->moveMinX = x;
        record->moveMaxX = x + width;
    }
    if (hasBody) ObstacleBodies::createBoxBody(*physics.world, record, halfWidth, halfHeight, settings);
    record->sprite = addPlainObjectSprite(*record);
    if (!record->sprite) addPlainObjectRectangle(*record);
}

// The picture of a plain object in the courier batch, or nullptr for the objects drawn as rectangles.
engine::Sprite* gameRun::addPlainObjectSprite(const objBox& record) {
    const int kind = record.kind;
    engine::Sprite* sprite = nullptr;
    int z = 0;
    if (const char* block = blockFrame(record.type, kind, record.width, record.height)) {
        sprite = frameSprite(block);
    } else if (isFire(record.type, kind, record.width)) {
        sprite = frameSprite("img_obj_fire0.png");
        addCentredChild(sprite, "img_obj_fire1.png")->runAction(flameForever());
    } else if (isMovingPlatform(kind)) {
        sprite = frameSprite("img_obj_move.png");
        for (float gearX : {10.0f, 190.0f}) {
            engine::Sprite* gear = frameSprite("img_obj_door3.png");
            gear->setPosition(gearX, 45.0f);
            gear->setScale(0.6f);
            sprite->addChild(gear, -1);
            gear->runAction(spinForever(-360.0f));
        }
    } else if (kind == kKindDoor) {
        sprite = frameSprite("img_obj_door4.png");
    } else if (kind == kKindArrowTrap) {
        sprite = frameSprite("img_obj_arrow0.png");
        addCentredChild(sprite, "img_obj_arrow1.png", -1)->runAction(spinForever(360.0f));
    } else if (kind == kKindOpenSwitch || kind == kKindCloseSwitch) {
        const bool opens = kind == kKindOpenSwitch;
        const float scale = opens ? kSwitchPulseScale : 1.0f;
        sprite = frameSprite(opens ? "img_obj_open.png" : "img_obj_close.png");
        sprite->setScale(scale);
        engine::Sprite* glow = frameSprite("img_obj_open1.png");
        const engine::Size size = sprite->getContentSize();
        glow->setPosition(size.width / 2, size.height / 2 - 5);
        glow->setScale(scale);
        sprite->addChild(glow);
        sprite->runAction(pulseForever());
        z = -1;
    } else {
        return nullptr;
    }
    sprite->setPosition(screenPointOf(record.x, record.y));
    courier.pcBatch->addChild(sprite, z);
    return sprite;
}

// Objects without a picture are a rectangle on the game layer: red for hazards, grey for the rest.
// The rectangle rides in a container sprite kept as `sprite2`, so it leaves with its record.
void gameRun::addPlainObjectRectangle(objBox& record) {
    const bool hazard = record.type == kTypeHazard;
    const engine::Color4F fill = hazard ? engine::Color4F{1, 0, 0, 0.2f} : engine::Color4F{0, 0, 0, 0.15f};
    const engine::Color4F border = hazard ? engine::Color4F{1, 0, 0, 0.3f} : engine::Color4F{0, 0, 0, 1};
    const float halfW = 5.0f * record.width;  // pixels
    const float halfH = 5.0f * record.height;
    engine::DrawNode* rectangle = engine::DrawNode::create();
    rectangle->drawPolygon({{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}}, fill, 1.0f,
                           border);
    engine::Sprite* holder = engine::Sprite::create();
    holder->setPosition(screenPointOf(record.x, record.y));
    holder->addChild(rectangle);
    view.gameLayer->addChild(holder, 0);
    record.sprite2 = holder;
}

// --- Tiled boxes, kickable objects, pads, jump boxes, spikes ---------------------------------------------

// param p of a tiled box: 1000 + p floorless, 100 + p hanging (not for lift boxes), else the style p.
void gameRun::createBoxObj(int kind, float x, float y, float width, float height, int param, int param2) {
    if (!isBuildableBody(kTypeSolid, kind, x, y, width / 2, height / 2)) return;
    objBox* box = ObstacleBodies::appendRecord(physics.boxes.get(), kTypeSolid, kind, x, y, width, height);
    int style = param;
    if (style >= kFloorlessParam) {
        box->isFloor = false;
        box->isCeiling = false;
        style -= kFloorlessParam;
    } else if (style >= kCeilingParam && kind != kKindLiftBox) {
        box->isCeiling = true;
        box->isFloor = true;
        style -= kCeilingParam;
    } else {
        box->isCeiling = false;
        box->isFloor = true;
    }
    box->param = style;
    box->param2 = param2;
    box->drawZ = style + kTiledBoxZ;
    box->drawX = x - width / 2;
    box->isDrawn = false;  // the draw horizon tiles it
    ObstacleBodies::createBoxBody(*physics.world, box, width / 2, height / 2,
                                  ObstacleBodies::kStaticObstacle);
}

void gameRun::createKobj(int type, float x, float y, float width, float height, int param) {
    objBox* record =
        ObstacleBodies::appendRecord(physics.kickObjs.get(), type, kKindNone, x, y, width, height);
    record->drawX = x - width / 2;
    record->drawZ = kKickableZ;
    record->startX = x;
    record->startY = y;
    record->param = param;

    const bool smallLook = param < kJumpUpLowParam;
    engine::Sprite* sprite = nullptr;
    float spriteY = y;
    switch (type) {
        case kTypeKickBox: {
            sprite = frameSprite("img_ob8_3.png");
            spriteY = y - kKickableSpriteLift;
            engine::Sprite* lid = frameSprite("img_obj_kick1_1.png");
            lid->setAnchorPoint(engine::Vec2(0, 0));
            lid->setPosition(-7, 0);
            sprite->addChild(lid);
            break;
        }
        case kTypeGiftBox:
            sprite = frameSprite("img_giftbox_0.png");
            break;
        case kTypeUnkickable:
            sprite = frameSprite("img_obj_kick1.png");
            spriteY = y - kKickableSpriteLift;
            break;
        case kTypeJumpUpSwitch:
        case kTypeLiftSwitch:
            sprite = frameSprite(smallLook ? "img_jmpup_0.png" : "img_ob16_3.png");
            addCentredChild(sprite, smallLook ? "img_ob16_6.png" : "img_ob16_7.png", -1);
            break;
        case kTypeKickDown: {
            sprite = frameSprite("img_kickdown1.png");
            spriteY = y - 1.7f;
            const engine::Size size = sprite->getContentSize();
            for (auto [frame, tag] : {std::pair{"img_kickdown2.png", kTagKickDownTop},
                                      std::pair{"img_kickdown3.png", kTagKickDownBase}}) {
                engine::Sprite* part = frameSprite(frame);
                part->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                part->setPosition(size.width / 2, size.height / 2);
                sprite->addChild(part, 0, tag);
            }
            break;
        }
        default:  // kTypeKickBoxSecondLook
            sprite = frameSprite("img_ob8_2.png");
            spriteY = y - kKickableSpriteLift;
    }
    sprite->setPosition(screenPointOf(x, spriteY));
    courier.pcBatch->addChild(sprite, kKickableZ);
    record->sprite = sprite;
}

void gameRun::createAutoJump(float x, float y, float width, float height) {
    if (!isBuildableBody(kTypeSolid, kKindSpringPad, x, y, width / 2, height / 2)) return;
    objBox* pad =
        ObstacleBodies::appendRecord(physics.boxes.get(), kTypeSolid, kKindSpringPad, x, y, width, height);
    pad->isDrawn = true;
    ObstacleBodies::createBoxBody(*physics.world, pad, width / 2, height / 2,
                                  ObstacleBodies::kStaticObstacle);
    engine::Sprite* sprite = frameSprite("img_smjump_0.png");
    sprite->setPosition(screenPointOf(x, y));
    engine::Sprite* burst = frameSprite("img_smjumpani0.png");
    burst->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    const engine::Size size = sprite->getContentSize();
    burst->setPosition(size.width / 2, size.height);
    burst->setVisible(false);
    sprite->addChild(burst, 0, kTagPadBurst);
    courier.pcBatch->addChild(sprite, kPadZ);
    pad->sprite = sprite;
}

// An area without a body: a jump started inside it is a high jump. Its spring shakes when used.
void gameRun::createJumpBox(float x, float y, float width, float height) {
    objBox* jumpBox =
        ObstacleBodies::appendRecord(physics.boxes.get(), kTypeJumpBox, kKindNone, x, y, width, height);
    jumpBox->isDrawn = true;
    ++physics.jumpBoxTag;
    engine::Sprite* sprite = frameSprite("img_obj_jump0.png");
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    sprite->setPosition(screenPointOf(x, y + height / 2));
    engine::Sprite* spring = frameSprite("img_obj_jump1.png");
    spring->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    spring->setPosition(sprite->getContentSize().width / 2, 16);
    sprite->addChild(spring, 0, physics.jumpBoxTag);
    jumpBox->childTag = physics.jumpBoxTag;
    courier.pcBatch->addChild(sprite, kKickableZ);
    jumpBox->sprite = sprite;
}

// A hazard whose body is a triangle: base on the bottom edge, point at the top centre.
void gameRun::createBotSting(float x, float y, float width, float height) {
    const float halfWidth = width / 2;
    const float halfHeight = height / 2;
    if (!isBuildableBody(kTypeHazard, kKindNone, x, y, halfWidth, halfHeight)) return;
    objBox* spikes =
        ObstacleBodies::appendRecord(physics.boxes.get(), kTypeHazard, kKindNone, x, y, width, height);
    spikes->drawX = x - halfWidth;
    spikes->isDrawn = true;
    ObstacleBodies::createSpikesBody(*physics.world, spikes);
    engine::Sprite* sprite = frameSprite("img_sting.png");
    sprite->setPosition(screenPointOf(x, y - kSpikesSpriteLift));
    courier.pcBatch->addChild(sprite, 0);
    spikes->sprite = sprite;
}

// --- The ground under the courier ------------------------------------------------------------------------

void gameRun::createBottom() {
    physics.bottomBox = ObstacleBodies::createGround(*physics.world);

    struct Band {
        int tag;
        float halfHeight;  // pixels; the band is 960 wide, centred at (480, halfHeight)
        engine::Color4F colour;
    };
    const Band bands[] = {
        {kTagGroundFill, 40.0f, {75 / 255.0f, 64 / 255.0f, 49 / 255.0f, 1.0f}},
        {kTagGroundEdge, 16.0f, {37 / 255.0f, 22 / 255.0f, 22 / 255.0f, 1.0f}},
    };
    for (const Band& band : bands) {
        engine::DrawNode* node = engine::DrawNode::create();
        const float h = band.halfHeight;
        node->drawPolygon({{-480, -h}, {480, -h}, {480, h}, {-480, h}}, band.colour, 2.0f, band.colour);
        node->setPosition(480, h);
        view.gameLayer->addChild(node, 1000, band.tag);
    }
    RunScenery::addGroundStrips(courier.pcBatch, view.grounds);
}

// --- The draw horizon ---------------------------------------------------------------------------------

// Tiled boxes get their sprites once their left edge is within the horizon, so a long stage never
// fills the batch at once.
void gameRun::addObjectToBach() {
    const float horizon =
        physics.bottomNextX > 0.0f ? physics.bottomNextX + kDrawHorizonAhead : kFixedDrawHorizon;
    for (engine::Ref* item : *physics.boxes) {
        auto* record = static_cast<objBox*>(item);
        if (!record->isDrawn && record->drawX < horizon)
            UtilsImage::addSpritesToBachNode(record, courier.pcBatch);
    }
}

// --- Changes during play ---------------------------------------------------------------------------

// The arrow starts far ahead of the courier at the trap's height and flies back toward him.
void gameRun::makeArrow(const objBox& trap) {
    objBox* arrow = ObstacleBodies::appendRecord(physics.boxes.get(), kTypeHazard, kKindFlyingArrow,
                                                 courier.pcPos.x + kArrowLead, trap.y - kArrowDrop,
                                                 kArrowSize, kArrowSize);
    arrow->isDrawn = true;
    ObstacleBodies::createBoxBody(*physics.world, arrow, kArrowSize / 2, kArrowSize / 2,
                                  ObstacleBodies::kMovingObstacle);
    arrow->body->SetLinearVelocity(b2Vec2(-kArrowSpeed, 0.0f));
    engine::Sprite* sprite = frameSprite("img_obj_arrow.png");
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    sprite->setScale(1.5f);
    sprite->setPosition(screenPointOf(arrow->x, arrow->y));
    courier.pcBatch->addChild(sprite, kArrowZ);
    arrow->sprite = sprite;

    if (!trap.sprite) return;
    trap.sprite->setRotation(90.0f);
    engine::Sprite* flash = frameSprite("img_obj_arrowef0.png");
    flash->setPosition(trap.sprite->getPosition() + engine::Vec2(kArrowFlashOffsetX, 0));
    courier.pcBatch->addChild(flash, kArrowFlashZ);
    flash->runAction(engine::Sequence::create(
        {engine::Animate::create(
             engine::Animation::createWithFrames(pictures.arrowEffectFrames.get(), kArrowFlashFrameSeconds)),
         engine::CallFuncN::create([this](engine::Node* node) { endArrowEf(node); })}));
}

void gameRun::endArrowEf(engine::Node* node) {
    node->removeFromParentAndCleanup(true);
}

// Only the first door with the switch's link number moves: up for an opening switch, down for a
// closing one. The door stops itself (checkBox).
void gameRun::checkDoor(const objBox* switchRecord) {
    float speed = 0.0f;
    if (switchRecord->kind == kKindOpenSwitch) {
        speed = -kDoorSpeed;
    } else if (switchRecord->kind == kKindCloseSwitch) {
        speed = kDoorSpeed;
    } else {
        return;
    }
    for (engine::Ref* item : *physics.boxes) {
        auto* door = static_cast<objBox*>(item);
        if (door->kind != kKindDoor || door->param != switchRecord->param) continue;
        door->isTriggered = true;
        if (door->body) door->body->SetLinearVelocity(b2Vec2(0.0f, speed));
        return;
    }
}
