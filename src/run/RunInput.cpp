// Touches in the run: the pause corner, the jump half, the slide strip and the kick half; the first
// touch of an attempt, the restart touch, the kick itself and the recording of inputs for auto-play.

#include "data/NativeBridge.h"
#include "data/objBox.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/base/Array.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "mechanics/CourierPictures.h"
#include "mechanics/RunConstants.h"
#include "run/gameRun.h"

using namespace run;

namespace {

constexpr int kTouchPriority = 0;

// A touch in a bar beside the picture counts as its side's half of the screen: the left bar jumps,
// the right one kicks or, at the bottom, slides. The pause corner is the picture's own.
bool inPauseCorner(const engine::Touch& touch) {
    return !touch.inSideBar && touch.location.x <= kPauseMaxX && touch.location.y >= kPauseMinY;
}
bool inJumpHalf(const engine::Touch& touch) {
    return touch.location.x <= kJumpMaxX;
}
bool inSlideStrip(const engine::Touch& touch) {
    const engine::Vec2 p = touch.location;
    const bool belowTheKicks = p.y <= kSlideMaxY;
    return touch.inSideBar ? belowTheKicks : p.x >= kSlideMinX && p.x <= kSlideMaxX && belowTheKicks;
}

}  // namespace

void gameRun::registerWithTouchDispatcher() {
    engine::TouchDispatcher::getInstance()->addTargetedDelegate(this, kTouchPriority, true, this);
}

// Every touch that reaches the run is claimed, so its end comes back here.
bool gameRun::onTouchBegan(const engine::Touch& touch) {
    if (practice.countdownFrames > 0) return true;
    notePracticeTouch(engine::TouchPhase::Began, touch);
    if (death.isRestartLocked || finish.isFinishing || status.isPaused) return true;
    if (canPauseByTouch() && inPauseCorner(touch)) {
        clickPause(nullptr);
        return true;
    }
    if (!status.isStart) {
        startRun();
        return true;
    }
    if (death.isRestartReady) {
        if (status.isAdTurn) NativeBridge::showGAD();
        if (practice.isPractice) {
            goBackToCheckpoint();
            return true;
        }
        death.isRestartLocked = true;
        iniRestart();
        return true;
    }
    if (autoPlay.isAuto) endAutoPlay();
    if (death.isDie) return true;
    if (!inJumpHalf(touch)) {
        input.actionTouchId = touch.id;
        if (inSlideStrip(touch)) {
            if (!courier.isSlide) {
                courier.isSlide = true;
                changeBodyWith(true, false);
            }
        } else {
            standUp();
            courier.isKick = true;
            clickKick();
        }
    } else {
        input.jumpTouchId = touch.id;
        standUp();
        input.isJumpTouch = true;
        input.isJumpWishUnseen = true;
        input.isJumpTapEnded = false;
        view.jumpButton->setVisible(false);
        view.jumpButtonOn->setVisible(true);
    }
    return true;
}

void gameRun::onTouchMoved(const engine::Touch& /*touch*/) {}

// The whole screen is the run's controls, the bars beside the picture included.
bool gameRun::takesSideBarTouches() const {
    return true;
}

// Each finger ends only its own action.
void gameRun::onTouchEnded(const engine::Touch& touch) {
    notePracticeTouch(engine::TouchPhase::Ended, touch);
    if (input.isJumpTouch && touch.id == input.jumpTouchId) {
        input.jumpTouchId = kNoTouch;
        if (input.isJumpWishUnseen) {
            input.isJumpTapEnded = true;  // a tap within one frame: the frame loop still gets its wish once
        } else {
            releaseJumpWish();
        }
    } else if (touch.id == input.actionTouchId) {
        input.actionTouchId = kNoTouch;
        standUp();
    }
}

void gameRun::releaseJumpWish() {
    input.isJumpTouch = false;
    view.jumpButton->setVisible(true);
    view.jumpButtonOn->setVisible(false);
}

// The frame loop has looked at the jump wish; a tap that ended before that lets go of it now.
void gameRun::noteJumpWishSeen() {
    input.isJumpWishUnseen = false;
    if (!input.isJumpTapEnded) return;
    input.isJumpTapEnded = false;
    releaseJumpWish();
}

// The first touch of an attempt only starts the run.
void gameRun::startRun() {
    status.isStart = true;
    startAttemptRecord();
    courier.isJump = false;
    if (courier.pcPos.x < 0.0f) startKickAni();
    courier.runSprite->runAction(engine::RepeatForever::create(engine::Animate::create(
        engine::Animation::createWithFrames(pictures.runFrames.get(), kRunFrameSeconds))));
    if (engine::Node* autoItem = view.menu->getChildByTag(kTagAutoItem); autoItem && autoItem->isVisible()) {
        autoItem->setVisible(false);
    }
    if (engine::Node* panel = getChildByTag(kTagAutoCountPanel)) panel->setVisible(false);
    if (view.pcTalkBox->isVisible()) {
        disVisiblePCTalk();
        disVisibleEvilTalk();
        visiblePcTalkBox(2);
    }
}

// Any touch during auto-play hands the control back; the touch then acts as usual.
void gameRun::endAutoPlay() {
    disVisiblePCTalk();
    disVisibleEvilTalk();
    visiblePcTalkBox(11);
    if (engine::Node* indicator = getChildByTag(kTagAutoIndicator)) {
        indicator->stopAllActions();
        indicator->setVisible(false);
    }
    autoPlay.isAuto = false;
}

// A slide ends with its finger, or when a jump or a kick cuts it; the end is recorded.
void gameRun::standUp() {
    if (!courier.isSlide) return;
    courier.isSlide = false;
    changeBodyWith(false, true);
}

void gameRun::clickKick() {
    input.kickFrames.push_back(clocks.playFrame);
    courier.kickSprite->stopAllActions();  // a kick in progress starts again
    standUp();
    moves.kickStartX = courier.pcPos.x;
    showKickButton(true);
    courier.isKick = true;
    playKickFrames(
        {engine::DelayTime::create(kKickRecoverSeconds), engine::CallFunc::create([this] { kickEnd(); })});
}

void gameRun::kickEnd() {
    courier.isKick = false;
    CourierPictures::show(*courier.pcBox, courier.runSprite);
    showKickButton(false);
}

void gameRun::showKickButton(bool pressed) {
    view.kickButton->setVisible(!pressed);
    view.kickButtonOn->setVisible(pressed);
}

// The kick picture alone shows the courier and plays the kick's frames, then `afterFrames`. The first
// kick frame shows at once: the sequence takes its first step only in the next frame, and until then
// the picture would still hold the last kick's end pose.
void gameRun::playKickFrames(std::vector<engine::FiniteTimeAction*> afterFrames) {
    CourierPictures::showKicking(*courier.pcBox, courier.runSprite, courier.kickSprite, courier.slideSprite);
    courier.kickSprite->setDisplayFrame(
        static_cast<engine::SpriteFrame*>(pictures.kickAniFrames->objectAtIndex(0)));
    afterFrames.insert(afterFrames.begin(), engine::Animate::create(engine::Animation::createWithFrames(
                                                pictures.kickAniFrames.get(), kKickFrameSeconds)));
    courier.kickSprite->runAction(engine::Sequence::create(afterFrames));
}

// The back key pauses, as the pause corner does.
void gameRun::keyBackClicked() {
    clickPause(nullptr);
}
