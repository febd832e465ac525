// The courier's motion: the constant run, the three kinds of jump along their tables, the body swap
// for sliding, the look after deaths, the camera and ground that follow him, and the jump guide that
// grades each take-off.

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "data/GameGlobals.h"
#include "data/WorldUnits.h"
#include "data/objBox.h"
#include "engine/action/ScaleTo.h"
#include "engine/base/Array.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"
#include "mechanics/CourierBody.h"
#include "mechanics/JumpArc.h"
#include "mechanics/RunConstants.h"
#include "run/gameRun.h"

using namespace run;

namespace {

// By jumpTiming: on time (or ungraded), early, late.
const JumpArc::Table kNormalJumps[] = {
    JumpArc::kOnTime,
    {jumpPYBEF, jumpANGLEBEF},
    {jumpPYAFT, jumpANGLEAFT},
};
const JumpArc::Table kSpringJump{jumpSM, {}};

// The stage number of the current stage, 1 … 20.
int stageNumber() {
    return NOWSTG + 1;
}

}  // namespace

// --- Jump starts -------------------------------------------------------------------------------------

void gameRun::startNormalJump(float dt) {
    takeOff(dt);
    jumpGuide.jumpTiming = 0;
    gradeJump();
    if (autoPlay.isAuto) input.isJumpTouch = false;  // each replayed jump is one touch
    if (moves.isHighJump && moves.highJumpBox) {
        makeJumpAction(moves.highJumpBox);
        jumpGuide.isJumpOffGuide = false;
    }
}

// A spring pad throws the courier up whatever he was doing, without grading.
void gameRun::startSpringJump(float dt) {
    moves.isSpringReady = false;
    takeOff(dt);
    input.isJumpTouch = false;
}

// Every jump leaves the ground from the sprite's height, with the take-off dust and its grace frames;
// the high jump's clock starts and the frame is recorded for auto-play.
void gameRun::takeOff(float dt) {
    courier.takeOff();
    upParticle();
    clocks.jumpTime = dt;
    input.jumpFrames.push_back(clocks.playFrame);
}

// Early (more than 1 before the guide) takes the early table, late the late one; beyond ±3 the jump is
// off the guide.
void gameRun::gradeJump() {
    const float x = courier.pcPos.x;
    float area = jumpGuide.nextJumpArea;
    if (area <= 0.0f) return;
    if (area < x - kGuideStale) {
        popNextJumpArea();
        area = jumpGuide.nextJumpArea;
    }
    if (x < area - kGuideWindow || x > area + kGuideWindow) {
        jumpGuide.isJumpOffGuide = true;
        jumpGuide.jumpTiming = 0;
        if (x > area + kGuideWindow) popNextJumpArea();
        return;
    }
    jumpGuide.isJumpOffGuide = false;
    popNextJumpArea();
    if (x < area - kGuideOnTime) {
        jumpGuide.jumpTiming = 1;
    } else if (x > area + kGuideOnTime) {
        jumpGuide.jumpTiming = 2;
    } else {
        jumpGuide.jumpTiming = 0;
    }
    guideUpAni(area);
}

// --- The courier's frame ------------------------------------------------------------------------------

void gameRun::checkPlayer() {
    if (finish.isFinishKicked) return;
    if (finish.isFinishing) {
        finishWalk();
        return;
    }
    b2Body* body = courier.pcBox->body;
    body->SetLinearVelocity(b2Vec2(0.0f, kSinkSpeed));
    float angle = 0.0f;
    if (courier.isJump) {
        const float spriteY = jumpHeight(angle);
        ++courier.jumpFrame;
        courier.pcBox->x += kRunStepPerFrame;
        placeCourierSprites(10.0f * courier.pcBox->x, spriteY);
        body->SetTransform(b2Vec2(courier.pcBox->x, (640.0f - spriteY) / kPixelsPerWorldUnit), angle);
        courier.pcPos = body->GetPosition();
        --courier.jumpGrace;
    } else {
        courier.pcPos = body->GetPosition();
        courier.pcBox->x += kRunStepPerFrame;
        jumpGuide.jumpTiming = 0;
    }
    courier.pcBox->y = courier.pcPos.y;
    courier.pcPos.x = courier.pcBox->x;
    body->SetTransform(courier.pcPos, angle);  // the angle turns the body only, never the sprites
    placeCourierSprites(10.0f * courier.pcPos.x, 640.0f - 10.0f * courier.pcPos.y);

    moveCamera();
    moveGround();
    checkKobj();
    if (finish.finishLineX > 0.0f && courier.pcPos.x >= finish.finishLineX && !startFinishing()) return;
    physics.bottomNextX = courier.pcPos.x + kDrawHorizonLead;
    if (death.isTracePackage) tracePackage();
    if (death.deadPosX != -1.0f) {
        checkDeadMarker();
        checkAutoNearEnd();
        checkConceptTalk();
    }
}

// The sprite y (pixels) of this frame of the jump, and the body's angle (radians).
float gameRun::jumpHeight(float& angle) const {
    const int frame = courier.jumpFrame;
    if (moves.isHighJump) {
        const float t = clocks.jumpTime;
        angle = frame <= 23 ? jumpANGLE[frame] * kHighJumpRadians : 0.0f;
        return courier.jumpStartY + moves.highJumpSpeed * t - (moves.highJumpGravity * 0.5f) * t * t;
    }
    if (moves.isSpringJump) return JumpArc::spriteY(kSpringJump, frame, courier.jumpStartY, angle);
    const JumpArc::Table& table = kNormalJumps[std::clamp(jumpGuide.jumpTiming, 0, 2)];
    return JumpArc::spriteY(table, frame, courier.jumpStartY, angle) + static_cast<float>(std::min(frame, 5));
}

void gameRun::placeCourierSprites(float px, float py) {
    courier.pcBox->sprite->setPosition(px, py);
    for (engine::Sprite* sprite : {courier.runSprite, courier.kickSprite, courier.slideSprite})
        sprite->setPosition(px, py);
}

// Once past x 20 the courier stays at screen x 200; the camera rises while he stands high up.
void gameRun::moveCamera() {
    const float x = courier.pcPos.x;
    if (x >= kCameraFollowX) view.gameLayer->setPositionX((x - kCameraFollowX) * -10.0f);
    if (camera.standSurfaceY >= camera.cameraRaiseY) {
        camera.cameraTargetY = 0.0f;
    } else if (courier.pcPos.y >= kCameraTopLimitY) {
        camera.cameraTargetY = kCameraHighY;
    }
    easeCameraY();
}

// The ground body travels with the courier: 150 wide, from 47 behind him to 103 ahead.
void gameRun::moveGround() {
    physics.bottomBox->x = courier.pcPos.x + kGroundLead;
    physics.bottomBox->body->SetTransform(b2Vec2(physics.bottomBox->x, physics.bottomBox->y), 0.0f);
    checkBottomSprite();
}

// --- Sliding -------------------------------------------------------------------------------------------

void gameRun::changeBodyWith(bool slide, bool record) {
    if (slide) {
        input.slideFrames.push_back(clocks.playFrame);
        view.slideButton->setVisible(false);
        view.slideButtonOn->setVisible(true);
        checkSlidArea();
    } else {
        if (record) input.slideUpFrames.push_back(clocks.playFrame);
        view.slideButton->setVisible(true);
        view.slideButtonOn->setVisible(false);
    }
    CourierBody::changePose(*courier.pcBox, courier.pcPos, slide, courier.runSprite, courier.kickSprite,
                            courier.slideSprite);
    if (slide) {
        courier.isKick = false;  // the slide cuts a kick short: its end never comes to lift the button
        showKickButton(false);
    } else {
        courier.isSlide = false;
    }
}

// --- The look after deaths -----------------------------------------------------------------------------

void gameRun::changePCAnimation() {
    fillCourierFrames();
    const int look = std::min(death.dieCount, kLookCount);
    const std::pair<engine::Sprite*, const char*> shown[] = {{courier.runSprite, "ani_pc_run"},
                                                             {courier.kickSprite, "ani_pc_kick"},
                                                             {courier.slideSprite, "ani_pc_sl"}};
    for (auto [sprite, stem] : shown) {
        if (engine::SpriteFrame* frame = courierFrame(stem, look, 0)) sprite->setDisplayFrame(frame);
    }
}

// The courier's frame lists in the look of dieCount, refilled in place so that animations built from
// them later take the new frames.
void gameRun::fillCourierFrames() {
    const int look = std::min(death.dieCount, kLookCount);
    auto append = [this, look](engine::Array* frames, const char* stem, int frameNumber, int times = 1) {
        engine::SpriteFrame* frame = courierFrame(stem, look, frameNumber);
        for (int i = 0; frame && i < times; ++i) frames->addObject(frame);
    };
    auto appendRun = [&](engine::Array* frames, const char* stem, int last) {
        for (int i = 0; i <= last; ++i) append(frames, stem, i);
    };
    for (engine::Array* frames : {pictures.runFrames.get(), pictures.kickAniFrames.get(),
                                  pictures.die1Frames.get(), pictures.die0Frames.get()}) {
        frames->removeAllObjects();
    }
    appendRun(pictures.runFrames.get(), "ani_pc_run", 7);
    appendRun(pictures.kickAniFrames.get(), "ani_pc_kick", 3);
    append(pictures.kickAniFrames.get(), "ani_pc_kick", 3, kKickHoldFrames);
    append(pictures.die1Frames.get(), "ani_pc_run", 0);
    appendRun(pictures.die1Frames.get(), "ani_pc_die1", 3);
    append(pictures.die0Frames.get(), "ani_pc_run", 0);
    appendRun(pictures.die0Frames.get(), "ani_pc_die0", 4);
}

// "<stem>_<frame>.png" in the base look, "<stem><look>_<frame>.png" in a battered one.
engine::SpriteFrame* gameRun::courierFrame(const char* stem, int look, int frameNumber) const {
    const std::string lookPart = look == 0 ? "" : std::to_string(look);
    const std::string name = stem + lookPart + "_" + std::to_string(frameNumber) + ".png";
    return engine::SpriteFrameCache::getInstance()->spriteFrameByName(name);
}

// --- The jump guide ------------------------------------------------------------------------------------

// Guide records hold pixels. Marks are shown in stages 1 and 2, and in stages 11 to 20 for the first
// attempts only.
void gameRun::createGuideArray(float x, float y) {
    const engine::RefPtr<objBox> guide = engine::makeRef<objBox>();
    guide->width = kGuideMarkWidth;
    guide->height = kGuideMarkHeight;
    guide->x = 10.0f * x;
    guide->y = 10.0f * y;
    const int number = stageNumber();
    if (number == 1 || number == 2 || (NOWSTG >= 10 && NOWSTG <= 19 && death.dieCount < 5)) {
        guide->sprite = engine::Sprite::createWithSpriteFrameName("img_jg_ef0.png");
        guide->sprite->setPosition(10.0f * x, 640.0f - 10.0f * y);
        guide->sprite->setScale(0.0f);
        courier.pcBatch->addChild(guide->sprite);
    }
    jumpGuide.guides->addObject(guide.get());
}

void gameRun::popNextJumpArea() {
    if (jumpGuide.jumpAreas.empty()) {
        jumpGuide.nextJumpArea = 0.0f;
        return;
    }
    jumpGuide.nextJumpArea = jumpGuide.jumpAreas.front();
    jumpGuide.jumpAreas.pop_front();
}

void gameRun::checkGuide() {
    const float behind = courier.pcPos.x - kGuideMarkBehind;
    const float ahead = courier.pcPos.x + kGuideMarkAhead;
    const int number = stageNumber();
    const bool marksGrow = NOWSTG <= 1 || (number > 10 && death.dieCount < 4);
    const std::vector<engine::Ref*> records = jumpGuide.guides->items();
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        auto* guide = static_cast<objBox*>(*it);
        const float rightEdge = (guide->x + guide->width / 2) / kPixelsPerWorldUnit;
        const bool gone = rightEdge < behind || (number > 10 && rightEdge < ahead && guide->sprite);
        if (gone) {
            if (guide->sprite) {
                guide->sprite->stopAllActions();
                guide->sprite->removeFromParentAndCleanup(true);
                guide->sprite = nullptr;
            }
            jumpGuide.guides->removeObject(guide);
        } else if (!guide->isPassed && guide->x / kPixelsPerWorldUnit <= behind + kGuidePassReach) {
            guide->isPassed = true;
            if (marksGrow && guide->sprite) {
                guide->sprite->runAction(engine::ScaleTo::create(kGuideGrowSeconds, 1.0f));
            }
        }
    }
}

void gameRun::guideUpAni(float area) {
    const std::vector<engine::Ref*>& records = jumpGuide.guides->items();
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const auto* guide = static_cast<const objBox*>(*it);
        const float x = guide->x / kPixelsPerWorldUnit;
        if (std::fabs(x - area) <= kGuideAreaOffset + kGuideMatchSlack) {
            if (guide->sprite) guide->sprite->setVisible(false);
            return;
        }
    }
}
