// The obstacles at play: every running frame the bodied objects of `boxes` drop out behind the courier,
// arm jump boxes, fire arrow traps, work door switches and drive doors, platforms and arrows; the
// kickable objects of `kickObjs`, which have no bodies, are tested against rectangles around them to
// tell a kick from a fatal run-in. Kicks burst boxes, open gift boxes and raise or lower other boxes.

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "data/objBox.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/base/Array.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "mechanics/KickReactions.h"
#include "mechanics/ObstacleConstants.h"
#include "mechanics/RunConstants.h"
#include "run/gameRun.h"

using namespace run;

namespace {

constexpr float kBoxDropBehind = 30.0f;       // a record whose right edge is this far behind goes
constexpr float kKickableDropBehind = 20.0f;  // a kickable object whose centre is this far behind goes
constexpr float kJumpBoxDepth = 4.5f;  // the courier's centre must lie within this above a jump box's y
constexpr float kArrowTrapReachSquared = 15.0f;
constexpr float kSwitchReachSquared = 19.5f;
// Within kick reach, the courier runs into a kickable object this close to its centre, edges included.
constexpr float kKickableHalfWidth = 2.2f;
constexpr float kPadFrameSeconds = 0.1f;
constexpr float kJumpBoxShakeSeconds = 0.07f;
constexpr engine::Vec2 kJumpBoxShake{0, 50};
constexpr unsigned kJumpBoxShakes = 5;
constexpr float kSlidePerfectReach = 4.0f;  // a slide begun within 4 before a slide area is perfect
constexpr float kSlideGoodReach = 8.0f;

constexpr float kAnyKick = KickReactions::kAnyKick;

// The opening kick that sends the parcel's wrapping flying when the run starts.
constexpr KickReactions::Piece kStartBurst[] = {
    {true, {800, -50}, 500, 0.5f, 0.5f, 720, kAnyKick}, {true, {550, -50}, 200, 0.5f, 0.5f, 720, kAnyKick},
    {true, {300, -50}, 100, 0.4f, 0.4f, 360, kAnyKick}, {true, {800, -50}, 500, 0.5f, 0.5f, 720, kAnyKick},
    {true, {200, -50}, 150, 0.4f, 0.4f, 360, kAnyKick},
};

float distanceSquared(b2Vec2 a, float x, float y) {
    const float dx = a.x - x;
    const float dy = a.y - y;
    return dx * dx + dy * dy;
}

engine::Animate* animateOnce(engine::Array* frames, float secondsPerFrame) {
    return engine::Animate::create(engine::Animation::createWithFrames(frames, secondsPerFrame));
}

}  // namespace

// --- The bodied objects ------------------------------------------------------------------------------

void gameRun::checkBox() {
    checkGuide();
    moves.highJumpBox = nullptr;
    const float behind = courier.pcPos.x - kBoxDropBehind;
    // From the last to the first, on a copy: a record may leave the list, an arrow may join it.
    const std::vector<engine::Ref*> records = physics.boxes->items();
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        checkBoxRecord(*static_cast<objBox*>(*it), behind);
    }
}

void gameRun::checkBoxRecord(objBox& record, float behind) {
    if (record.x + record.width / 2 < behind) {
        if (!record.isKicked) {
            if (record.body) physics.world->DestroyBody(record.body);
            record.body = nullptr;
            for (engine::Sprite* sprite : {record.sprite, record.sprite2, record.sprite3}) {
                if (sprite) sprite->removeFromParentAndCleanup(true);
            }
        }
        physics.boxes->removeObject(&record);
        return;
    }
    if (record.type == kTypeJumpBox) {
        const float left = record.x - record.width / 2;
        const float right = record.x + record.width / 2;
        const bool inside = courier.pcPos.x > left && courier.pcPos.x < right &&
                            courier.pcPos.y > record.y - kJumpBoxDepth && courier.pcPos.y < record.y;
        if (courier.isAir == 0 && inside) {
            moves.isSpringJump = false;
            moves.isHighJump = true;
            moves.highJumpBox = &record;
        }
        return;
    }
    switch (record.kind) {
        case kKindArrowTrap:
            if (!record.isArrowFired &&
                distanceSquared(courier.pcPos, record.x, record.y) <= kArrowTrapReachSquared) {
                record.isArrowFired = true;
                makeArrow(record);
            }
            break;
        case kKindOpenSwitch:
        case kKindCloseSwitch:
            if (distanceSquared(courier.pcPos, record.x, record.y) <= kSwitchReachSquared) checkDoor(&record);
            break;
        case kKindFlyingArrow:
            if (!record.body) break;
            record.x = record.body->GetPosition().x;
            record.y = record.body->GetPosition().y;
            if (record.sprite) record.sprite->setPosition(screenPointOf(record.x, record.y));
            break;
        case kKindDoor:
            moveDoor(record);
            break;
        case kKindMovingLeft:
        case kKindMovingRight:
            movePlatform(record);
            break;
        default:
            break;
    }
}

// A moving door follows its body and stops back at its stage place or up at y −6.
void gameRun::moveDoor(objBox& door) {
    if (!door.isTriggered || !door.body) return;
    const float bodyY = door.body->GetPosition().y;
    float stopY = 0.0f;
    if (bodyY > door.y) {
        stopY = door.y;
    } else if (bodyY < kDoorTopY) {
        stopY = kDoorTopY;
    } else {
        if (door.sprite) door.sprite->setPositionY(640.0f - 10.0f * bodyY);
        return;
    }
    door.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    door.body->SetTransform(b2Vec2(door.x, stopY), 0.0f);
    if (door.sprite) door.sprite->setPositionY(640.0f - 10.0f * stopY);
    door.isTriggered = false;
}

// A platform starts once it is 76 ahead of the courier, then shuttles between its two ends.
void gameRun::movePlatform(objBox& platform) {
    b2Body* body = platform.body;
    if (!body) return;
    if (!platform.isTriggered) {
        if (platform.x < courier.pcPos.x + kPlatformStartLead) {
            const float speed = platform.kind == kKindMovingLeft ? -kPlatformSpeed : kPlatformSpeed;
            body->SetLinearVelocity(b2Vec2(speed, 0.0f));
            platform.isTriggered = true;
        }
        return;
    }
    platform.x = body->GetPosition().x;
    float speed = body->GetLinearVelocity().x;
    if ((platform.x < platform.moveMinX && speed < 0) || (platform.x > platform.moveMaxX && speed > 0)) {
        speed = -speed;
    }
    body->SetLinearVelocity(b2Vec2(speed, 0.0f));
    if (platform.sprite) platform.sprite->setPositionX(10.0f * platform.x);
}

// --- The kickable objects ------------------------------------------------------------------------------

void gameRun::checkKobj() {
    const std::vector<engine::Ref*> records = physics.kickObjs->items();
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (!checkKobjRecord(*static_cast<objBox*>(*it))) return;
    }
}

bool gameRun::checkKobjRecord(objBox& record) {
    const b2Vec2 p = courier.pcPos;
    if (record.x < p.x - kKickableDropBehind) {
        if (record.sprite) record.sprite->removeFromParentAndCleanup(true);
        physics.kickObjs->removeObject(&record);
        return true;
    }
    if (!KickReactions::isInReach(record, p)) return true;
    const bool withinBody =
        p.x >= record.x - kKickableHalfWidth && p.x <= record.x + kKickableHalfWidth;  // height: in reach

    switch (record.type) {
        case kTypeUnkickable:  // a kick does not help against it
            if (!withinBody) return true;
            dieOnKickable();
            return false;
        case kTypeKickBox:
        case kTypeKickBoxSecondLook: {
            if (!courier.isKick) {
                if (!withinBody) return true;
                dieOnKickable();
                return false;
            }
            const float kickDistance = std::fabs(p.x - moves.kickStartX);
            makePerfectKickAni(kickDistance);
            kickedBox(record.sprite, kickDistance);
            record.sprite = nullptr;
            physics.kickObjs->removeObject(&record);
            return true;
        }
        case kTypeGiftBox:
        case kTypeJumpUpSwitch:
        case kTypeLiftSwitch:
            if (!courier.isKick || record.isKickUsed) return true;
            if (record.type == kTypeGiftBox) {
                kickedKBOX(record);
            } else if (record.type == kTypeJumpUpSwitch) {
                kickedKBOX2(record);
            } else {
                kickedKBOX4(record);
            }
            record.isKickUsed = true;
            return true;
        case kTypeKickDown:  // set off by running into it, kick or no kick
            if (record.isKickUsed || !withinBody) return true;
            kickedKBOX3(record);
            record.isKickUsed = true;
            return true;
        default:
            return true;
    }
}

// The courier ran into a kickable object: the frame loop starts the death when it sees isHit.
void gameRun::dieOnKickable() {
    courier.pcBox->isHit = true;
    courier.pcBox->x = courier.pcPos.x;
    courier.pcBox->y = courier.pcPos.y;
    const engine::Vec2 at = screenPointOf(courier.pcPos.x, courier.pcPos.y);
    courier.pcBox->sprite->setPosition(at);
    courier.kickSprite->setPosition(at);
    courier.slideSprite->setPosition(at);
}

// --- Kick reactions ------------------------------------------------------------------------------------

engine::Sprite* gameRun::addKickFlash(engine::Vec2 at) {
    return KickReactions::addFlash(courier.pcBatch, pictures.kickEffectFrames.get(), at);
}

void gameRun::kickedBox(engine::Sprite* sprite, float kickDistance) {
    KickReactions::burstBox(courier.pcBatch, pictures.kickEffectFrames.get(), sprite, kickDistance);
}

// A gift box opens.
void gameRun::kickedKBOX(objBox& record) {
    if (!record.sprite) return;
    const engine::Vec2 at = record.sprite->getPosition();
    addKickFlash(at + KickReactions::kFlashBesideBox);
    record.sprite->removeFromParentAndCleanup(true);
    record.sprite = engine::Sprite::createWithSpriteFrameName("img_giftbox_1.png");
    record.sprite->setPosition(at);
    courier.pcBatch->addChild(record.sprite, 0);
}

// A jump-up switch raises the first unkickable box of its link number, 50 or 150 px.
void gameRun::kickedKBOX2(const objBox& record) {
    if (!record.sprite) return;
    addKickFlash(record.sprite->getPosition() + KickReactions::kFlashOnSwitch);
    playSwitchFrames(record);
    KickReactions::raiseLinkedBox(physics.kickObjs.get(), record);
}

// Running into a kick-down box brings the first unkickable box of its link number back down: its
// record to its starting y, its picture to its starting height (the picture stands above the record).
void gameRun::kickedKBOX3(const objBox& record) {
    if (!record.sprite) return;
    addKickFlash(record.sprite->getPosition() + KickReactions::kFlashBesideBox);
    if (engine::Node* top = record.sprite->getChildByTag(kTagKickDownTop)) top->setVisible(false);
    objBox* lowered = KickReactions::firstUnkickableLinkedTo(physics.kickObjs.get(), record.param);
    if (!lowered || !lowered->sprite) return;
    const engine::Vec2 to(lowered->sprite->getPositionX(),
                          screenPointOf(lowered->x, lowered->startY - kKickableSpriteLift).y);
    lowered->sprite->runAction(engine::MoveTo::create(KickReactions::kRaiseSeconds, to));
    lowered->y = lowered->startY;
}

// A lift switch raises every lift box of its link number by param2 rows. The picture moves by the same
// distance, wherever its anchor lies (a wide or standing box is not anchored at its centre).
void gameRun::kickedKBOX4(const objBox& record) {
    if (!record.sprite) return;
    addKickFlash(record.sprite->getPosition() + KickReactions::kFlashOnSwitch);
    playSwitchFrames(record);
    for (engine::Ref* item : *physics.boxes) {
        auto* box = static_cast<objBox*>(item);
        if (box->kind != kKindLiftBox || box->param != record.param) continue;
        const float newY = box->y - kTileRow * static_cast<float>(box->param2);
        const engine::Vec2 rise(0.0f, 10.0f * (box->y - newY));
        for (engine::Sprite* picture : {box->sprite, box->sprite2}) {
            if (picture) picture->runAction(engine::MoveBy::create(KickReactions::kRaiseSeconds, rise));
        }
        box->y = newY;
        if (box->body) box->body->SetTransform(b2Vec2(box->x, newY), 0.0f);
    }
}

void gameRun::playSwitchFrames(const objBox& record) {
    engine::Array* frames =
        record.param < kJumpUpLowParam ? pictures.jumpUpFrames.get() : pictures.ob16Frames.get();
    record.sprite->runAction(animateOnce(frames, KickReactions::kSwitchFrameSeconds));
}

// Where a "perfect" mark for a well-timed kick or slide would go; the game shows none.
void gameRun::makePerfectKickAni(float /*kickDistance*/) {}
void gameRun::makePerfectSlidAni(bool /*perfect*/) {}

// --- Animations the frame loop and the input start -----------------------------------------------------

void gameRun::makeAutoJumpAni(const objBox* pad) {
    if (!pad->sprite) return;
    if (engine::Node* burst = pad->sprite->getChildByTag(kTagPadBurst)) {
        burst->setVisible(true);
        burst->runAction(animateOnce(pictures.smallJumpAniFrames.get(), kPadFrameSeconds));
    }
    pad->sprite->runAction(animateOnce(pictures.smallJumpFrames.get(), kPadFrameSeconds));
}

void gameRun::makeJumpAction(const objBox* jumpBox) {
    if (!jumpBox->sprite) return;
    engine::Node* spring = jumpBox->sprite->getChildByTag(jumpBox->childTag);
    if (!spring) return;
    auto* down = engine::MoveBy::create(kJumpBoxShakeSeconds, kJumpBoxShake);
    spring->runAction(
        engine::Repeat::create(engine::Sequence::create({down, down->reverse()}), kJumpBoxShakes));
}

void gameRun::startKickAni() {
    const engine::Vec2 at(0.0f, 640.0f - 10.0f * courier.pcPos.y);
    for (const KickReactions::Piece& piece : kStartBurst)
        KickReactions::launchPiece(courier.pcBatch, piece, at);
}

// The first slide area the slide began close before is graded.
void gameRun::checkSlidArea() {
    const float x = courier.pcPos.x;
    for (float area : jumpGuide.slideAreas) {
        if (area - kSlidePerfectReach < x && x <= area) {
            makePerfectSlidAni(true);
            return;
        }
        if (area - kSlideGoodReach <= x && x <= area - kSlidePerfectReach) {
            makePerfectSlidAni(false);
            return;
        }
    }
}
