// The title demo's courier: the constant run with the jump arc, standing on what is below him, the
// world shift, slides under hanging boxes, and kicks of kickable boxes and jump-up gears. Nothing in
// the demo is fatal.

#include <box2d/box2d.h>

#include "data/WorldUnits.h"
#include "data/objBox.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/base/Array.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "mechanics/CourierBody.h"
#include "mechanics/CourierPictures.h"
#include "mechanics/JumpArc.h"
#include "mechanics/KickReactions.h"
#include "mechanics/ObstacleConstants.h"
#include "mechanics/RunConstants.h"
#include "screens/TitleDemoConstants.h"
#include "screens/titleLay.h"

using namespace run;
using namespace titleDemo;

namespace {

constexpr int kCourierZ = 10;
constexpr float kDemoKickDistance = KickReactions::kCloseKick;  // the demo always kicks from up close

objBox* recordOf(b2Fixture* fixture) {
    return reinterpret_cast<objBox*>(fixture->GetUserData().pointer);
}

engine::Animate* animateOnce(engine::Array* frames, float secondsPerFrame) {
    return engine::Animate::create(engine::Animation::createWithFrames(frames, secondsPerFrame));
}

}  // namespace

// --- The courier's body and sprites --------------------------------------------------------------------

// The courier's body is the world's first (CourierBody).
void titleLay::createCourier() {
    courier.pcPos.Set(kCourierStartX, kCourierStartY);
    courier.pcBox = CourierBody::create(*world, courier.pcPos);
}

void titleLay::createCourierSprites() {
    courier.runSprite = engine::Sprite::createWithSpriteFrameName("ani_pc_run_0.png");
    courier.kickSprite = engine::Sprite::createWithSpriteFrameName("ani_pc_kick_0.png");
    courier.slideSprite = engine::Sprite::createWithSpriteFrameName("ani_pc_sl_0.png");
    courier.kickSprite->setVisible(false);
    courier.slideSprite->setVisible(false);
    for (engine::Sprite* sprite : {courier.runSprite, courier.kickSprite, courier.slideSprite})
        courier.pcBatch->addChild(sprite, kCourierZ);
    placeCourierSprites(screenPointOf(courier.pcPos.x, courier.pcPos.y));
    courier.pcBox->sprite = courier.runSprite;
    courier.runSprite->runAction(
        engine::RepeatForever::create(animateOnce(runFrames.get(), kRunFrameSeconds)));
}

void titleLay::placeCourierSprites(engine::Vec2 point) {
    for (engine::Sprite* sprite : {courier.runSprite, courier.kickSprite, courier.slideSprite})
        sprite->setPosition(point);
}

// --- The courier's frame -------------------------------------------------------------------------------

// He advances exactly 0.9 world units a frame, whatever he touches.
void titleLay::checkPlayer() {
    b2Body* body = courier.pcBox->body;
    body->SetLinearVelocity(b2Vec2(0.0f, kSinkSpeed));
    float angle = 0.0f;
    if (courier.isJump) {
        moveInJump(angle);
    } else {
        courier.pcPos = body->GetPosition();
        courier.pcBox->x += kRunStepPerFrame;
    }
    courier.pcBox->y = courier.pcPos.y;
    courier.pcPos.x = courier.pcBox->x;
    body->SetTransform(courier.pcPos, angle);
    placeCourierSprites(screenPointOf(courier.pcPos.x, courier.pcPos.y));
    if (courier.pcPos.x >= kCameraFollowX)
        gameLayer->setPositionX(-10.0f * (courier.pcPos.x - kCameraFollowX));
    bottomBox->x = courier.pcPos.x + kGroundLead;
    bottomBox->body->SetTransform(b2Vec2(bottomBox->x, bottomBox->body->GetPosition().y), 0.0f);
    checkBottomSprite();
    checkKobj();
    bottomNextX = courier.pcPos.x + kDrawHorizonLead;
    if (bottomNextX >= kShiftAtX && boxes->empty() && kickObjs->empty()) shiftWorld();
}

// The on-time arc of the run, then a straight fall; 5 px higher from the first frame on.
void titleLay::moveInJump(float& angle) {
    const float spriteY =
        JumpArc::spriteY(JumpArc::kOnTime, courier.jumpFrame, courier.jumpStartY, angle) + kJumpLift;
    ++courier.jumpFrame;
    courier.pcBox->x += kRunStepPerFrame;
    placeCourierSprites(engine::Vec2(10.0f * courier.pcBox->x, spriteY));
    b2Body* body = courier.pcBox->body;
    body->SetTransform(b2Vec2(courier.pcBox->x, (640.0f - spriteY) / kPixelsPerWorldUnit), angle);
    courier.pcPos = body->GetPosition();
    --courier.jumpGrace;
}

// Everything in the world sits 1500 units further left; nothing is left in the lists to move, and
// the ground body follows at the next courier step. The background never depended on world x.
void titleLay::shiftWorld() {
    courier.pcPos.x -= kShiftBy;
    courier.pcBox->x -= kShiftBy;
    courier.pcBox->body->SetTransform(courier.pcPos, 0.0f);
    placeCourierSprites(screenPointOf(courier.pcPos.x, courier.pcPos.y));
    gameLayer->setPositionX(-10.0f * (courier.pcPos.x - kCameraFollowX));
    bottomNextX -= kShiftBy;
    for (engine::Sprite* strip : grounds) strip->setPositionX(strip->getPositionX() - 10.0f * kShiftBy);
}

// The first standing contact lets him stand and ends a jump past its grace frames; a spike contact
// makes the frame a frame in the air, nothing more.
void titleLay::checkStanding() {
    for (b2ContactEdge* edge = courier.pcBox->body->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (!contact->IsTouching()) continue;
        b2Fixture* mine = contact->GetFixtureA();
        b2Fixture* other = contact->GetFixtureB();
        if (recordOf(mine)->type == kTypeHazard || recordOf(other)->type == kTypeHazard) return;
        const int points = contact->GetManifold()->pointCount;
        if (points == 0) continue;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        b2Vec2 normal = manifold.normal;
        if (recordOf(mine) != courier.pcBox.get()) {
            std::swap(mine, other);
            normal = -normal;
        }
        const bool standing = normal.y > kVerticalNormal && recordOf(mine)->type == kTypeCourier &&
                              points > 1 && recordOf(other)->type == kTypeSolid;
        if (!standing) continue;
        if (courier.jumpGrace <= 0 && courier.isJump) {
            courier.isJump = false;
            courier.jumpGrace = 0;
            downParticle();
        }
        if (!courier.isJump) courier.isAir = 0;
        return;
    }
}

void titleLay::popNextJumpArea() {
    if (jumpAreas.empty()) {
        nextJumpArea = 0.0f;
        return;
    }
    nextJumpArea = jumpAreas.front();
    jumpAreas.pop_front();
}

// --- Slides --------------------------------------------------------------------------------------------

void titleLay::checkSlidArea() {
    for (float area : slideAreas) {
        if (courier.pcPos.x > area - kSlideLead && courier.pcPos.x <= area) {
            courier.isSlide = true;
            changeBodyWith(true);
            slideAreas.pop_front();
            runAction(engine::Sequence::create({engine::DelayTime::create(kSlideSeconds),
                                                engine::CallFunc::create([this] { releaseSlid(); })}));
            return;
        }
    }
}

// The slide body is 1 high: it settles onto the ground with one extra world step. Standing up keeps
// the body's bottom where it was.
void titleLay::changeBodyWith(bool slide) {
    CourierBody::changePose(*courier.pcBox, courier.pcPos, slide, courier.runSprite, courier.kickSprite,
                            courier.slideSprite);
    if (slide) {
        courier.isKick = false;
    } else {
        courier.isSlide = false;
    }
}

void titleLay::releaseSlid() {
    changeBodyWith(false);
}

// --- Kicks ---------------------------------------------------------------------------------------------

void titleLay::checkKobj() {
    const b2Vec2 p = courier.pcPos;
    for (std::size_t i = kickObjs->count(); i-- > 0;) {
        auto* record = static_cast<objBox*>(kickObjs->objectAtIndex(i));
        if (record->x + record->width / 2 < p.x - kKickObjectDropBehind) {
            if (record->sprite) record->sprite->removeFromParentAndCleanup(true);
            kickObjs->removeObjectAtIndex(i);
            continue;
        }
        if (!KickReactions::isInReach(*record, p) || record->type == kTypeUnkickable) continue;
        if (!(record->type == kTypeJumpUpSwitch && courier.isKick)) kickAnimation();
        if (record->type == kTypeKickBox) {
            kickedBox(record->sprite);
            kickObjs->removeObjectAtIndex(i);
        } else if (record->type == kTypeJumpUpSwitch && !record->isKickUsed) {
            kickedKBOX2(record);
            record->isKickUsed = true;
        }
    }
}

void titleLay::kickAnimation() {
    courier.kickSprite->stopAllActions();
    CourierPictures::showKicking(*courier.pcBox, courier.runSprite, courier.kickSprite, courier.slideSprite);
    courier.isKick = true;
    courier.kickSprite->runAction(
        engine::Sequence::create({animateOnce(kickAniFrames.get(), kDemoKickFrameSeconds),
                                  engine::DelayTime::create(kDemoKickRecoverSeconds),
                                  engine::CallFunc::create([this] { kickEnd(); })}));
}

void titleLay::kickEnd() {
    courier.isKick = false;
    CourierPictures::show(*courier.pcBox, courier.runSprite);
}

// The run's burst for a kick from up close: the biggest flash and all eight pieces.
void titleLay::kickedBox(engine::Sprite* sprite) {
    KickReactions::burstBox(courier.pcBatch, kickEffectFrames.get(), sprite, kDemoKickDistance);
}

// The gear turns and raises the first unkickable box of its link number; the demo's link numbers
// always give the small raise of 50 px.
void titleLay::kickedKBOX2(objBox* gear) {
    if (!gear->sprite) return;
    KickReactions::addFlash(courier.pcBatch, kickEffectFrames.get(),
                            gear->sprite->getPosition() + KickReactions::kFlashOnSwitch);
    gear->sprite->runAction(animateOnce(jumpUpFrames.get(), KickReactions::kSwitchFrameSeconds));
    KickReactions::raiseLinkedBox(kickObjs.get(), *gear);
}
