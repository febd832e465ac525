// The end of a stage and the answers to the popups: the finish walk and the final kick, the finish
// scenery, the result popup, the pause, and the stage set-up that retry and next share. Also the
// message shown when a stage file cannot be read.

#include <box2d/box2d.h>

#include <algorithm>
#include <climits>
#include <string>

#include "data/GameGlobals.h"
#include "data/ShownText.h"
#include "data/objBox.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/base/String.h"
#include "engine/base/WholeNumber.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/service/AudioEngine.h"
#include "mechanics/KickReactions.h"
#include "mechanics/ObstacleConstants.h"
#include "mechanics/RunConstants.h"
#include "run/gameRun.h"
#include "ui/MenuTouches.h"
#include "ui/Notifications.h"
#include "ui/SceneRouter.h"
#include "ui/basePopLay.h"
#include "ui/pausePop.h"
#include "ui/resultPop.h"

using namespace run;

namespace {

// The finish walk.
constexpr float kFinishBoxScreenY = 178.0f;  // pixels: the camera brings the finish box's y down to here
constexpr float kFinishCameraFrames = 45.0f;
constexpr float kKickReach = 3.0f;        // world units before the finish point where the final kick starts
constexpr float kCameraStopLead = 48.0f;  // the camera stops once finishKickX ≤ bottomNextX − 48 (28 ahead)

// The final kick, seconds.
constexpr float kResultDelay = 0.1f;
constexpr float kKickEffectDelay = 0.04f;

// Popups on the run layer.
constexpr int kPopupZ = 100;

// The stage set-up.
constexpr float kGroundPieceX = 480.0f;  // the ground fills 1006 and 1007

// The payload of "RESULTNOTIFY": an engine string holding exactly a decimal number; 0 for anything else.
int resultCode(engine::Ref* object) {
    const auto* text = dynamic_cast<engine::String*>(object);
    if (!text) return 0;
    return static_cast<int>(engine::parseWholeNumber(text->getString(), INT_MIN, INT_MAX).value_or(0));
}

}  // namespace

// --- The finish scenery ----------------------------------------------------------------------------------

// Built while the stage is read, with the finishKickX of the finish line read before the finish box.
void gameRun::createFinishBox() {
    const float fx = finish.finishKickX;
    const float fy = finish.finishBoxY;
    view.finishBlock = engine::Sprite::createWithSpriteFrameName("img_240.png");
    view.finishBlock->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    view.finishBlock->setPosition(10.0f * (fx - 33.6f), 640.0f - 10.0f * (fy - 28.7f));
    courier.pcBatch->addChild(view.finishBlock, 0);
    const float h = view.finishBlock->getContentSize().height;
    const struct {
        const char* frame;
        engine::Vec2 anchor;
        float x;
    } parts[] = {
        {"img_240.png", {0.0f, 1.0f}, 240.0f},
        {"img_192.png", {0.0f, 1.0f}, 480.0f},
        {"img_cov.png", {0.5f, 1.0f}, 240.0f},
        {"img_cov.png", {0.5f, 1.0f}, 480.0f},
    };
    for (const auto& part : parts) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(part.frame);
        sprite->setAnchorPoint(part.anchor);
        sprite->setPosition(part.x, h);
        view.finishBlock->addChild(sprite);
    }

    view.finishBack = engine::Sprite::createWithSpriteFrameName("img_ui_ed3.png");
    view.finishBack->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    view.finishBack->setPosition(10.0f * fx, 640.0f - 10.0f * (fy + 7.8f));
    courier.pcBatch->addChild(view.finishBack, 1);
    view.finishFront = engine::Sprite::createWithSpriteFrameName("img_ui_ed2.png");
    view.finishFront->setPosition(10.0f * fx, 640.0f - 10.0f * fy);
    courier.pcBatch->addChild(view.finishFront, 2);
}

// --- The finish walk and the final kick --------------------------------------------------------------

// B is how far above 178 px the finish box's y stands on the screen; the camera takes 45 frames to
// bring it down, or stays when it is there already.
bool gameRun::startFinishing() {
    finish.isFinishing = true;
    finish.finishLayerY = view.gameLayer->getPositionY();
    const float b = 640.0f - 10.0f * finish.finishBoxY + finish.finishLayerY - kFinishBoxScreenY;
    if (b <= 0.0f) {
        finish.finishCameraStep = 0.0f;
        return false;
    }
    finish.finishCameraStep = b / kFinishCameraFrames;
    return true;
}

void gameRun::finishWalk() {
    if (courier.pcPos.x >= finish.finishKickX - kKickReach) {
        startFinalKick();
        return;
    }
    b2Body* body = courier.pcBox->body;
    courier.pcPos = body->GetPosition();
    courier.pcBox->x += kRunStepPerFrame;
    courier.pcPos.x = courier.pcBox->x;
    body->SetTransform(courier.pcPos, 0.0f);
    placeCourierSprites(10.0f * courier.pcPos.x, 640.0f - 10.0f * courier.pcPos.y);

    // The camera follows until the finish point reaches the middle of the screen.
    if (finish.finishKickX > physics.bottomNextX - kCameraStopLead) {
        view.gameLayer->setPositionX((courier.pcPos.x - kCameraFollowX) * -10.0f);
        physics.bottomNextX = courier.pcPos.x + kDrawHorizonLead;
        physics.bottomBox->x = courier.pcPos.x + kGroundLead;
        physics.bottomBox->body->SetTransform(b2Vec2(physics.bottomBox->x, physics.bottomBox->y), 0.0f);
        checkBottomSprite();
    }
    finish.finishLayerY = view.gameLayer->getPositionY();
    if (finish.finishCameraStep != 0.0f &&
        640.0f - 10.0f * finish.finishBoxY + finish.finishLayerY - kFinishBoxScreenY > 0.0f) {
        view.gameLayer->setPositionY(finish.finishLayerY - finish.finishCameraStep);
    }
}

// A kick still running from before the line is cut off, so its end cannot undo the final kick.
void gameRun::startFinalKick() {
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kResultDelay), engine::CallFunc::create([this] { finishEnding(); })}));
    courier.kickSprite->stopAllActions();
    playKickFrames({engine::CallFunc::create([this] { kickEndFinish(); })});
    runAction(engine::Sequence::create({engine::DelayTime::create(kKickEffectDelay),
                                        engine::CallFunc::create([this] { finishKickEnding(); })}));
    finish.isFinishKicked = true;
    disVisiblePCTalk();
    disVisibleEvilTalk();
}

// The final kick's flash is that of a kick from up close.
void gameRun::finishKickEnding() {
    engine::Sprite* flash =
        addKickFlash(run::screenPointOf(courier.pcPos.x, courier.pcPos.y) + KickReactions::kFlashBesideBox);
    flash->setScale(KickReactions::kCloseKickFlashScale);
}

void gameRun::kickEndFinish() {
    finish.isStageOver = true;
}

// The result popup opens while the kick still plays; the run's items stay dead until an answer.
void gameRun::finishEnding() {
    endAttemptRecord(AttemptEnd::Kind::Cleared, finish.finishLineX);
    detachMenuTouches(view.menu);
    if (resultPop* popup = resultPop::create(autoPlay.isAuto, practice.isPractice))
        addChild(popup, kPopupZ, kTagResultPopup);
}

// --- The pause -------------------------------------------------------------------------------------------

// Refused while dying, so the death sequence always runs to its end.
void gameRun::clickPause(engine::Ref* /*sender*/) {
    if (death.isDie || status.isStageUnreadable) return;
    status.isPaused = true;
    isSoundInGame = false;
    detachMenuTouches(view.menu);
    if (MUSIC == 1) engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    if (pausePop* popup = pausePop::create(practice.isPractice)) addChild(popup, kPopupZ, kTagPausePopup);
}

void gameRun::pauseOnFocusLoss() {
    if (canPauseByTouch()) clickPause(nullptr);
}

// --- The popups' answers -------------------------------------------------------------------------------

void gameRun::doResultNotify(engine::Ref* object) {
    switch (resultCode(object)) {
        case notify::kResultMain:
        case notify::kPauseMain:
            leaveForTitle();
            break;
        case notify::kResultRetry:
        case notify::kPauseRetry:
            view.stageTitleSprite->setVisible(true);
            resumeRunMenu();
            iniNext(NOWSTG);
            break;
        case notify::kResultContinue:
            view.stageTitleSprite->setVisible(true);
            resumeRunMenu();
            iniNext(NOWSTG + 1);
            break;
        case notify::kPausePractice:
            switchPractice();
            break;
        case notify::kPauseResume:
            refreshAutoCountPanel();
            resumeRunMenu();
            isSoundInGame = true;
            if (MUSIC == 1) engine::AudioEngine::getInstance()->resumeBackgroundMusic();
            break;
        default:
            break;  // not one of the seven codes
    }
}

// Before the stage set-up, so that a stage file found unreadable there keeps the run frozen.
void gameRun::resumeRunMenu() {
    reattachMenuTouches(view.menu);
    status.isPaused = false;
}

void gameRun::leaveForTitle() {
    if (MUSIC == 1) {
        engine::AudioEngine::getInstance()->stopBackgroundMusic();
        engine::AudioEngine::getInstance()->end();
    }
    isSoundInGame = false;
    pauseSchedulerAndActions();
    engine::TouchDispatcher::getInstance()->removeAllDelegates();
    SceneRouter::get().openTitle();
}

// --- The stage set-up for retry and next -----------------------------------------------------------------

// Stage indices outside the twenty are held to the first and the last stage: no stage file beyond
// them is ever read. A result popup still open (a retry chosen on a pause popup over it) belongs to
// the attempt that ended and goes with it.
void gameRun::iniNext(int stage) {
    stage = std::clamp(stage, 0, kStageCount - 1);
    endAttemptRecord(AttemptEnd::Kind::Left, courier.pcPos.x);
    removeChildByTag(kTagResultPopup, true);
    disVisiblePCTalk();
    disVisibleEvilTalk();
    placeStageNumber(stage + 1);
    clearStageObjects();
    // The next attempt's music follows at once: the sound device stays open (closing it stalls).
    if (MUSIC == 1) engine::AudioEngine::getInstance()->stopBackgroundMusic();
    isSoundInGame = false;

    // Moving on forgets the recorded inputs; a retry keeps them for the replay lists.
    if (NOWSTG < stage) {
        for (auto* list : {&input.jumpFrames, &autoPlay.autoJumpFrames, &input.kickFrames,
                           &autoPlay.autoKickFrames, &input.slideFrames, &autoPlay.autoSlideFrames,
                           &input.slideUpFrames, &autoPlay.autoSlideUpFrames}) {
            list->clear();
        }
        death.deadPosX = -1.0f;
    }
    NOWSTG = stage;
    iniVariable();

    putButtonsAtRest();
    courier.isSlide = false;
    changeBodyWith(false, false);
    offerAutoPlay();
    courier.runSprite->stopAllActions();
    death.dieCount = 0;
    changePCAnimation();

    // The courier waits off the left edge; the sprite of a final kick goes with its kick.
    courier.pcPos.Set(kStartX, kStartY);
    courier.pcBox->x = courier.pcPos.x;
    courier.pcBox->y = courier.pcPos.y;
    view.gameLayer->setPosition(0.0f, 0.0f);
    courier.kickSprite->stopAllActions();
    courier.kickSprite->setVisible(false);
    courier.runSprite->setPosition(run::screenPointOf(courier.pcPos.x, courier.pcPos.y));
    courier.runSprite->setVisible(true);
    courier.slideSprite->setVisible(false);
    courier.pcBox->sprite = courier.runSprite;
    courier.pcBox->sprite->setVisible(true);
    courier.pcBox->body->SetTransform(courier.pcPos, 0.0f);
    courier.pcBox->isHit = false;
    courier.pcBox->sprite->setRotation(0.0f);
    for (int tag : {kTagGroundFill, kTagGroundEdge}) {
        if (engine::Node* ground = view.gameLayer->getChildByTag(tag)) ground->setPositionX(kGroundPieceX);
    }

    makeBoxes(NOWSTG + 1);
    view.backBatch->setPositionY(0.0f);
    resetStageScenery();
}

// --- A stage file that cannot be read ----------------------------------------------------------------

// Nothing is saved on this way out, so no progress is lost. One message is enough however often the
// stage is built.
void gameRun::showStageFileError(int stageNumber) {
    status.isStageUnreadable = true;
    status.isPaused = true;
    if (getChildByTag(basePopLay::kTag)) return;
    basePopLay* message = basePopLay::create(tr("error.stageUnreadable", {stageNumber, stageNumber}),
                                             basePopLay::kMessageWidth, basePopLay::kMessageHeight);
    if (!message) return;
    message->openOn(
        this, {basePopLay::makeItem(message->btn3Normal.get(), message->btn3Pressed.get(), message->btn3Pos,
                                    [this](engine::Ref*) { leaveForTitle(); })});
}
