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
    pcPos.Set(kCourierStartX, kCourierStartY);
    pcBox = CourierBody::create(*world, pcPos);
}

void titleLay::createCourierSprites() {
    runSprite = engine::Sprite::createWithSpriteFrameName("ani_pc_run_0.png");
    kickSprite = engine::Sprite::createWithSpriteFrameName("ani_pc_kick_0.png");
    slideSprite = engine::Sprite::createWithSpriteFrameName("ani_pc_sl_0.png");
    kickSprite->setVisible(false);
    slideSprite->setVisible(false);
    for (engine::Sprite* sprite : {runSprite, kickSprite, slideSprite}) pcBatch->addChild(sprite, kCourierZ);
    placeCourierSprites(screenPointOf(pcPos.x, pcPos.y));
    pcBox->sprite = runSprite;
    runSprite->runAction(engine::RepeatForever::create(animateOnce(runFrames.get(), kRunFrameSeconds)));
}

void titleLay::placeCourierSprites(engine::Vec2 point) {
    for (engine::Sprite* sprite : {runSprite, kickSprite, slideSprite}) sprite->setPosition(point);
}

// --- The courier's frame -------------------------------------------------------------------------------

// He advances exactly 0.9 world units a frame, whatever he touches.
void titleLay::checkPlayer() {
    b2Body* body = pcBox->body;
    body->SetLinearVelocity(b2Vec2(0.0f, kSinkSpeed));
    float angle = 0.0f;
    if (isJump) {
        moveInJump(angle);
    } else {
        pcPos = body->GetPosition();
        pcBox->x += kRunStepPerFrame;
    }
    pcBox->y = pcPos.y;
    pcPos.x = pcBox->x;
    body->SetTransform(pcPos, angle);
    placeCourierSprites(screenPointOf(pcPos.x, pcPos.y));
    if (pcPos.x >= kCameraFollowX) gameLayer->setPositionX(-10.0f * (pcPos.x - kCameraFollowX));
    bottomBox->x = pcPos.x + kGroundLead;
    bottomBox->body->SetTransform(b2Vec2(bottomBox->x, bottomBox->body->GetPosition().y), 0.0f);
    checkBottomSprite();
    checkKobj();
    bottomNextX = pcPos.x + kDrawHorizonLead;
    if (bottomNextX >= kShiftAtX && boxes->empty() && kickObjs->empty()) shiftWorld();
}

// The on-time arc of the run, then a straight fall; 5 px higher from the first frame on.
void titleLay::moveInJump(float& angle) {
    const float spriteY = JumpArc::spriteY(JumpArc::kOnTime, jumpFrame, jumpStartY, angle) + kJumpLift;
    ++jumpFrame;
    pcBox->x += kRunStepPerFrame;
    placeCourierSprites(engine::Vec2(10.0f * pcBox->x, spriteY));
    b2Body* body = pcBox->body;
    body->SetTransform(b2Vec2(pcBox->x, (640.0f - spriteY) / kPixelsPerWorldUnit), angle);
    pcPos = body->GetPosition();
    --jumpGrace;
}

// Everything in the world sits 1500 units further left; nothing is left in the lists to move, and
// the ground body follows at the next courier step. The background never depended on world x.
void titleLay::shiftWorld() {
    pcPos.x -= kShiftBy;
    pcBox->x -= kShiftBy;
    pcBox->body->SetTransform(pcPos, 0.0f);
    placeCourierSprites(screenPointOf(pcPos.x, pcPos.y));
    gameLayer->setPositionX(-10.0f * (pcPos.x - kCameraFollowX));
    bottomNextX -= kShiftBy;
    for (engine::Sprite* strip : grounds) strip->setPositionX(strip->getPositionX() - 10.0f * kShiftBy);
}

// The first standing contact lets him stand and ends a jump past its grace frames; a spike contact
// makes the frame a frame in the air, nothing more.
void titleLay::checkStanding() {
    for (b2ContactEdge* edge = pcBox->body->GetContactList(); edge; edge = edge->next) {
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
        if (recordOf(mine) != pcBox.get()) {
            std::swap(mine, other);
            normal = -normal;
        }
        const bool standing = normal.y > kVerticalNormal && recordOf(mine)->type == kTypeCourier &&
                              points > 1 && recordOf(other)->type == kTypeSolid;
        if (!standing) continue;
        if (jumpGrace <= 0 && isJump) {
            isJump = false;
            jumpGrace = 0;
            downParticle();
        }
        if (!isJump) isAir = 0;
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
        if (pcPos.x > area - kSlideLead && pcPos.x <= area) {
            isSlide = true;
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
    CourierBody::changePose(*pcBox, pcPos, slide, runSprite, kickSprite, slideSprite);
    if (slide) {
        isKick = false;
    } else {
        isSlide = false;
    }
}

void titleLay::releaseSlid() {
    changeBodyWith(false);
}

// --- Kicks ---------------------------------------------------------------------------------------------

void titleLay::checkKobj() {
    const b2Vec2 p = pcPos;
    for (std::size_t i = kickObjs->count(); i-- > 0;) {
        auto* record = static_cast<objBox*>(kickObjs->objectAtIndex(i));
        if (record->x + record->width / 2 < p.x - kKickObjectDropBehind) {
            if (record->sprite) record->sprite->removeFromParentAndCleanup(true);
            kickObjs->removeObjectAtIndex(i);
            continue;
        }
        if (!KickReactions::isInReach(*record, p) || record->type == kTypeUnkickable) continue;
        if (!(record->type == kTypeJumpUpSwitch && isKick)) kickAnimation();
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
    kickSprite->stopAllActions();
    CourierPictures::showKicking(*pcBox, runSprite, kickSprite, slideSprite);
    isKick = true;
    kickSprite->runAction(engine::Sequence::create({animateOnce(kickAniFrames.get(), kDemoKickFrameSeconds),
                                                    engine::DelayTime::create(kDemoKickRecoverSeconds),
                                                    engine::CallFunc::create([this] { kickEnd(); })}));
}

void titleLay::kickEnd() {
    isKick = false;
    CourierPictures::show(*pcBox, runSprite);
}

// The run's burst for a kick from up close: the biggest flash and all eight pieces.
void titleLay::kickedBox(engine::Sprite* sprite) {
    KickReactions::burstBox(pcBatch, kickEffectFrames.get(), sprite, kDemoKickDistance);
}

// The gear turns and raises the first unkickable box of its link number; the demo's link numbers
// always give the small raise of 50 px.
void titleLay::kickedKBOX2(objBox* gear) {
    if (!gear->sprite) return;
    KickReactions::addFlash(pcBatch, kickEffectFrames.get(),
                            gear->sprite->getPosition() + KickReactions::kFlashOnSwitch);
    gear->sprite->runAction(animateOnce(jumpUpFrames.get(), KickReactions::kSwitchFrameSeconds));
    KickReactions::raiseLinkedBox(kickObjs.get(), *gear);
}
