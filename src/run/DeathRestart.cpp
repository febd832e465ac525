// The end of a failed attempt and the next one: the dying courier and the lost package, the curtain,
// the restart with the failure marker, and the package that chases the courier once he passes it.

#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

#include "data/GameGlobals.h"
#include "data/WorldUnits.h"
#include "data/objBox.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseElasticOut.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RotateBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/Array.h"
#include "engine/scene/CallFuncN.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "mechanics/ObstacleConstants.h"
#include "mechanics/RunConstants.h"
#include "run/gameRun.h"

using namespace run;

namespace {

// The death.
constexpr float kFallBurstLift = 2.0f;  // world units: a fall's burst stands this much higher
constexpr float kPackageLift = 10.0f;   // world units above the burst where the package appears
constexpr float kBurstScale = 2.5f;
constexpr float kBurstFrameSeconds = 0.06f;
constexpr float kDyingFrameSeconds = 0.05f;
constexpr float kPackagePopSeconds = 0.25f;  // scale 0 → 1 while turning once
constexpr float kPackageDropSeconds = 0.15f;
constexpr float kPackageDropPeriod = 0.5f;  // elastic swing, fraction of the drop
constexpr float kSettledPauseSeconds = 0.2f;
constexpr int kDeathEffectZ = 1000;
constexpr int kDyingCourierZ = 999;

// The curtain.
constexpr float kCurtainBandSeconds = 0.2f;
constexpr float kCurtainImageSeconds = 0.5f;
constexpr float kCurtainImageScale = 2.0f;

// The restart.
constexpr float kRestartX = 20.0f;  // world units: a restart begins where the camera starts to follow
constexpr float kFailureMarkerScale = 5.0f;
constexpr int kRestartHintTalk = 1;

// The package chase, world units per frame.
constexpr float kMarkerPassDistance = 10.0f;  // the chase starts this far past the failure x
constexpr float kChaseTargetLift = 3.0f;      // the package aims this far above the courier's centre
constexpr float kChaseCatchDistance = 4.0f;
constexpr float kChaseMaxSpeed = 1.8f;
constexpr float kChaseMaxSteering = 0.09f;
constexpr float kChaseShrinkPerFrame = 0.005f;
constexpr float kChaseMinScale = 0.3f;
constexpr int kChasePackageZ = 100;

engine::Animate* playFrames(engine::Array* frames, float secondsPerFrame) {
    return engine::Animate::create(engine::Animation::createWithFrames(frames, secondsPerFrame));
}

// `v` cut to `length` when it is longer.
b2Vec2 limited(b2Vec2 v, float length) {
    if (v.LengthSquared() > length * length) {
        v.Normalize();
        v *= length;
    }
    return v;
}

}  // namespace

// --- The death ------------------------------------------------------------------------------------

// A hazard kills where the courier stands; any other fatal contact lets him fall on after his
// animation. His pictures stop: a kick cut by the death must not reach its end and show him again.
void gameRun::gameEndParticle(float x, float y, bool isHazard) {
    for (engine::Sprite* sprite :
         {courier.pcBox->sprite, courier.runSprite, courier.kickSprite, courier.slideSprite}) {
        sprite->setVisible(false);
        sprite->stopAllActions();
    }
    const float burstY = isHazard ? y : y - kFallBurstLift;
    const int look = std::min(death.dieCount, kLookCount);

    engine::Sprite* burst = engine::Sprite::createWithSpriteFrameName("ani_pc_ef_die0.png");
    burst->setPosition(run::screenPointOf(x, burstY));
    burst->setScale(kBurstScale);
    courier.pcBatch->addChild(burst, kDeathEffectZ);
    burst->runAction(engine::Sequence::create({
        playFrames(pictures.dieEffectFrames.get(), kBurstFrameSeconds),
        engine::CallFuncN::create([this](engine::Node* node) { endParticle2(node); }),
    }));

    engine::Sprite* package = engine::Sprite::createWithSpriteFrameName("img_box0.png");
    package->setPosition(run::screenPointOf(x, burstY - kPackageLift));
    package->setScale(0.0f);
    courier.pcBatch->addChild(package, kDeathEffectZ, kTagFlyingPackage);
    package->runAction(engine::Spawn::create({
        engine::ScaleTo::create(kPackagePopSeconds, 1.0f),
        engine::RotateBy::create(kPackagePopSeconds, 360.0f),
    }));

    engine::Sprite* dying;
    if (isHazard) {
        death.isHazardDeath = true;
        dying = engine::Sprite::createWithSpriteFrame(courierFrame("ani_pc_die0", look, 4));
        dying->setPosition(run::screenPointOf(x, y));
    } else {
        dying = engine::Sprite::createWithSpriteFrame(courierFrame("ani_pc_die1", look, 3));
        dying->setPosition(run::screenPointOf(x, burstY + kFallBurstLift));
    }
    courier.pcBatch->addChild(dying, kDyingCourierZ, kTagDyingCourier);
    engine::Array* frames = isHazard ? pictures.die0Frames.get() : pictures.die1Frames.get();
    dying->runAction(engine::Sequence::create({
        playFrames(frames, kDyingFrameSeconds),
        engine::CallFuncN::create([this, isHazard](engine::Node* node) {
            if (isHazard) {
                die2EndParticle(node);
            } else {
                die1EndParticle(node);
            }
        }),
    }));
}

// The frame loop's step while dying: a fallen courier sinks onto the first solid thing below him, the
// camera following; a hazard death stays where it is.
void gameRun::dyingStep() {
    if (death.isHazardDeath) return;
    if (courier.pcPos.y >= camera.cameraRaiseY) {
        camera.cameraTargetY = 0.0f;
    } else if (courier.pcPos.y >= kCameraTopLimitY) {
        camera.cameraTargetY = kCameraHighY;
    }
    easeCameraY();
    if (death.isDieSettled) return;

    b2Body* body = courier.pcBox->body;
    stepWorld();
    const float bodyY = body->GetPosition().y;
    engine::Node* dying = courier.pcBatch->getChildByTag(kTagDyingCourier);
    if (bodyY <= courier.pcPos.y && death.isDieAniDone) {
        settleDeadCourier(dying);
        return;
    }
    body->SetLinearVelocity(b2Vec2(0.0f, kSinkSpeed));
    stepWorld();
    courier.pcPos.y = bodyY;
    if (dying) dying->setPositionY(640.0f - 10.0f * courier.pcPos.y);
}

// The courier lies still: the package drops onto him, and the curtain follows a moment later.
void gameRun::settleDeadCourier(engine::Node* dying) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(dying)) {
        sprite->setDisplayFrame(courierFrame("ani_pc_die1", std::min(death.dieCount, kLookCount), 4));
    }
    death.isDieSettled = true;
    dropPackage(run::screenPointOf(courier.pcPos.x, courier.pcPos.y), kSettledPauseSeconds);
}

// The flying package stops its turn and drops elastically to `target`; then the curtain.
void gameRun::dropPackage(engine::Vec2 target, float pauseSeconds) {
    engine::Node* package = courier.pcBatch->getChildByTag(kTagFlyingPackage);
    if (!package) {
        endDieBox();
        return;
    }
    package->stopAllActions();
    package->setScale(1.0f);
    package->setRotation(0.0f);
    std::vector<engine::FiniteTimeAction*> steps = {engine::EaseElasticOut::create(
        engine::MoveTo::create(kPackageDropSeconds, target), kPackageDropPeriod)};
    if (pauseSeconds > 0.0f) steps.push_back(engine::DelayTime::create(pauseSeconds));
    steps.push_back(engine::CallFunc::create([this] { endDieBox(); }));
    package->runAction(engine::Sequence::create(steps));
}

// Hazards no longer hold the falling body: it passes through them to the first solid thing below.
void gameRun::turnHazardsToSensors() {
    for (engine::Ref* item : *physics.boxes) {
        const auto* record = static_cast<const objBox*>(item);
        if (record->type != kTypeHazard || !record->body) continue;
        for (b2Fixture* fixture = record->body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            fixture->SetSensor(true);
        }
    }
}

// A body already lying on a hazard has lost its speed to that contact; without a push the next step
// would find it unmoved and take it for settled on the hazard.
void gameRun::die1EndParticle(engine::Node* /*node*/) {
    death.isDieAniDone = true;
    death.isDieSettled = false;
    turnHazardsToSensors();
    courier.pcBox->body->SetLinearVelocity(b2Vec2(0.0f, kSinkSpeed));
}

void gameRun::die2EndParticle(engine::Node* /*node*/) {
    turnHazardsToSensors();
    dropPackage(run::screenPointOf(courier.pcPos.x, death.hazardY), 0.0f);
}

// --- The curtain -------------------------------------------------------------------------------------

// Two bands close in from the top and the bottom edge, two pictures slide in from the right; the next
// touch restarts once the last one is in place.
void gameRun::endDieBox() {
    struct CurtainPiece {
        const char* frame;
        int tag;
        int z;
        bool isBand;  // a band: anchor (0, 0), scale 1, 0.2 s; a picture: centred, scale 2, 0.5 s
        engine::Vec2 from;
        engine::Vec2 to;
    };
    const CurtainPiece pieces[] = {
        {"img_ed_d0.png", kTagCurtainTop, 1002, true, {0, 640}, {0, 540}},
        {"img_ed_d0.png", kTagCurtainBottom, 1002, true, {0, -100}, {0, 0}},
        {"img_ed_d2.png", kTagCurtainImage2, 1001, false, {1300, 320}, {480, 320}},
        {"img_ed_d1.png", kTagCurtainImage1, 1000, false, {1300, 320}, {730, 320}},
    };
    for (const CurtainPiece& piece : pieces) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(piece.frame);
        if (piece.isBand) sprite->setAnchorPoint(engine::Vec2(0, 0));
        sprite->setPosition(piece.from);
        sprite->setScale(piece.isBand ? 1.0f : kCurtainImageScale);
        addChild(sprite, piece.z, piece.tag);
        auto* slide =
            engine::MoveTo::create(piece.isBand ? kCurtainBandSeconds : kCurtainImageSeconds, piece.to);
        if (piece.tag == kTagCurtainImage1) {
            sprite->runAction(
                engine::Sequence::create({slide, engine::CallFunc::create([this] { RestartOK(); })}));
        } else {
            sprite->runAction(slide);
        }
    }
}

void gameRun::RestartOK() {
    death.isRestartReady = true;
    saveStageStats();  // the screen stands still under the curtain
}

// --- The restart ---------------------------------------------------------------------------------------

// The courier starts again at x 20 in the next look, and the package lies where it came to rest,
// under the failure marker.
void gameRun::iniRestart() {
    view.stageTitleSprite->setVisible(false);
    view.stageNumberSprite->setVisible(false);
    disVisiblePCTalk();
    disVisibleEvilTalk();
    engine::Node* flying = courier.pcBatch->getChildByTag(kTagFlyingPackage);
    const engine::Vec2 restingPlace =
        flying ? flying->getPosition() : run::screenPointOf(courier.pcPos.x, courier.pcPos.y);

    ++death.dieCount;
    changePCAnimation();
    courier.slideSprite->setVisible(false);
    courier.pcBox->sprite = courier.runSprite;
    courier.runSprite->setVisible(true);

    courier.pcPos.Set(kRestartX, kStartY);
    courier.pcBox->x = courier.pcPos.x;
    courier.pcBox->y = courier.pcPos.y;
    courier.runSprite->setPosition(run::screenPointOf(courier.pcPos.x, courier.pcPos.y));
    view.gameLayer->setPosition(0, 0);
    view.backBatch->setPositionY(0);
    for (int tag : {kTagGroundFill, kTagGroundEdge}) {
        if (engine::Node* ground = view.gameLayer->getChildByTag(tag)) {
            ground->setPositionX((courier.pcPos.x - kCameraFollowX) * kPixelsPerWorldUnit + 480.0f);
        }
    }

    iniVariable();

    engine::Sprite* marker = engine::Sprite::createWithSpriteFrameName("img_ob_box2.png");
    marker->setPosition(restingPlace);
    marker->setScale(kFailureMarkerScale);
    courier.pcBatch->addChild(marker, 0, kTagFailureMarker);
    engine::Sprite* package = engine::Sprite::createWithSpriteFrameName("img_box0.png");
    package->setPosition(restingPlace);
    courier.pcBatch->addChild(package, 0, kTagLeftPackage);
    death.deadPosX = restingPlace.x;
    endRestart();
}

void gameRun::endRestart() {
    putButtonsAtRest();
    courier.isSlide = false;
    changeBodyWith(false, false);
    offerAutoPlay();
    clearStageObjects();

    courier.runSprite->stopAllActions();
    courier.pcBox->body->SetTransform(courier.pcPos, 0.0f);
    courier.pcBox->isHit = false;
    courier.pcBox->sprite->setRotation(0.0f);
    makeBoxes(NOWSTG + 1);
    resetStageScenery();

    if (view.pcTalkBox->isVisible()) disVisiblePCTalk();
    visiblePcTalkBox(kRestartHintTalk);  // stays until the run starts
}

void gameRun::putButtonsAtRest() {
    for (engine::Sprite* button : {view.jumpButton, view.kickButton, view.slideButton})
        button->setVisible(true);
    for (engine::Sprite* button : {view.jumpButtonOn, view.kickButtonOn, view.slideButtonOn})
        button->setVisible(false);
}

// The ground body goes back under the courier and its strips to their start layout; no pad burst or
// kick-down part stays in the courier batch.
void gameRun::resetStageScenery() {
    physics.bottomBox->x = courier.pcPos.x + kGroundLead;
    physics.bottomBox->body->SetTransform(b2Vec2(physics.bottomBox->x, physics.bottomBox->y), 0.0f);
    for (std::size_t i = 0; i < view.grounds.size(); ++i) {
        if (view.grounds[i]) view.grounds[i]->setPositionX(kGroundPitch * static_cast<float>(i));
    }
    courier.pcBatch->removeChildByTag(kTagPadBurst, true);
    courier.pcBatch->removeChildByTag(kTagKickDownTop, true);
}

// The auto button and the count are offered only after a death, and only with an item left.
void gameRun::offerAutoPlay() {
    refreshAutoCountPanel();
    const bool offered = CATO > 0 && death.deadPosX > -1.0f && !practice.isPractice;
    if (engine::Node* autoItem = view.menu->getChildByTag(kTagAutoItem)) autoItem->setVisible(offered);
    if (engine::Node* panel = getChildByTag(kTagAutoCountPanel)) panel->setVisible(offered);
}

// Every guide, obstacle and kickable object goes, with its sprites and body; kicked-away objects are
// no longer the record's to remove.
void gameRun::clearStageObjects() {
    for (engine::Ref* item : *jumpGuide.guides) {
        auto* guide = static_cast<objBox*>(item);
        if (guide->sprite) guide->sprite->removeFromParentAndCleanup(true);
        guide->sprite = nullptr;
    }
    jumpGuide.guides->removeAllObjects();
    for (engine::Ref* item : *physics.boxes) {
        auto* record = static_cast<objBox*>(item);
        if (record->isKicked) continue;
        for (engine::Sprite** sprite : {&record->sprite, &record->sprite2, &record->sprite3}) {
            if (*sprite) (*sprite)->removeFromParentAndCleanup(true);
            *sprite = nullptr;
        }
        if (record->body) physics.world->DestroyBody(record->body);
        record->body = nullptr;
    }
    physics.boxes->removeAllObjects();
    for (engine::Ref* item : *physics.kickObjs) {
        auto* record = static_cast<objBox*>(item);
        if (record->sprite) record->sprite->removeFromParentAndCleanup(true);
        record->sprite = nullptr;
    }
    physics.kickObjs->removeAllObjects();
}

// --- The failure marker and the package chase ----------------------------------------------------------

// Ten units past the place of failure the marker goes and the package left there sets off after him.
void gameRun::checkDeadMarker() {
    if (death.deadPosX / kPixelsPerWorldUnit >= courier.pcPos.x - kMarkerPassDistance) return;
    death.deadPosX = -1.0f;
    courier.pcBatch->removeChildByTag(kTagFailureMarker, true);
    death.isTracePackage = true;
    if (engine::Node* package = courier.pcBatch->getChildByTag(kTagLeftPackage)) {
        courier.pcBatch->reorderChild(package, kChasePackageZ);
    }
}

// One frame of a seek: the package steers toward a point above the courier, shrinking as it flies,
// and is gone once it reaches him.
void gameRun::tracePackage() {
    engine::Node* package = courier.pcBatch->getChildByTag(kTagLeftPackage);
    if (!package) {
        death.isTracePackage = false;
        return;
    }
    const float scale = std::max(package->getScale() - kChaseShrinkPerFrame, kChaseMinScale);
    const engine::Vec2 screen = package->getPosition();
    b2Vec2 position(screen.x / kPixelsPerWorldUnit, (640.0f - screen.y) / kPixelsPerWorldUnit);
    b2Vec2 velocity(death.traceSpeedX, death.traceSpeedY);
    position += velocity;
    package->setPosition(run::screenPointOf(position.x, position.y));
    package->setScale(scale);

    const b2Vec2 toTarget = b2Vec2(courier.pcPos.x, courier.pcPos.y - kChaseTargetLift) - position;
    if (toTarget.LengthSquared() <= kChaseCatchDistance * kChaseCatchDistance) {
        death.isTracePackage = false;
        package->removeFromParentAndCleanup(true);
        return;
    }
    b2Vec2 desired = toTarget;
    desired.Normalize();
    desired *= kChaseMaxSpeed;
    velocity = limited(velocity + limited(desired - velocity, kChaseMaxSteering), kChaseMaxSpeed);
    death.traceSpeedX = velocity.x;
    death.traceSpeedY = velocity.y;
}
