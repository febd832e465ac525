// Auto-play: the auto button, the replay of the recorded inputs frame by frame, the notice near the
// place of failure, and the run's auto-item count panel.

#include <algorithm>
#include <deque>

#include "data/GameGlobals.h"
#include "data/UtilsImage.h"
#include "data/WorldUnits.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/Blink.h"
#include "engine/action/RepeatForever.h"
#include "engine/scene/Sprite.h"
#include "mechanics/RunConstants.h"
#include "run/gameRun.h"

using namespace run;

namespace {

constexpr float kNearEndDistance = 150.0f;      // world units before the failure x: the notice is given
constexpr float kNearEndWarningMinX = 2500.0f;  // pixels: failures nearer the start get no warning
constexpr float kIndicatorBlinkSeconds = 2.66f;
constexpr int kIndicatorBlinks = 10;
constexpr int kLastExplainedStage = 3;  // stage indices 0 … 3 explain auto-play when it starts

// True, and the entry consumed, when the front of a replay list is due in this frame. An entry that
// is never met stays and holds back the rest of its list.
bool takeDue(std::deque<int>& replay, int playFrame) {
    if (replay.empty() || replay.front() != playFrame) return false;
    replay.pop_front();
    return true;
}

}  // namespace

// --- Starting auto-play ---------------------------------------------------------------------------

void gameRun::clickAuto(engine::Ref* sender) {
    if (practice.isPractice) return;
    disVisiblePCTalk();
    disVisibleEvilTalk();
    autoPlay.isAuto = true;
    status.isStart = true;
    startAttemptRecord();  // an attempt of its own, though Auto plays its start
    if (auto* button = dynamic_cast<engine::Node*>(sender)) button->setVisible(false);
    CATO = std::max(CATO - 1, 0);
    UtilsImage::saveCATO();
    refreshAutoCountPanel();
    if (engine::Node* panel = getChildByTag(kTagAutoCountPanel)) panel->setVisible(false);
    if (engine::Node* indicator = getChildByTag(kTagAutoIndicator)) indicator->setVisible(true);
    courier.runSprite->runAction(engine::RepeatForever::create(engine::Animate::create(
        engine::Animation::createWithFrames(pictures.runFrames.get(), kRunFrameSeconds))));
    if (NOWSTG <= kLastExplainedStage) visiblePcTalkBox(12);
}

void gameRun::refreshAutoCountPanel() {
    if (engine::Node* panel = getChildByTag(kTagAutoCountPanel)) UtilsImage::addAutoCntInGame(panel, CATO);
}

// --- The replay of one frame ------------------------------------------------------------------------

// A replayed jump stands a sliding courier up first and starts in this frame, standing or not.
void gameRun::checkAuto() {
    if (!takeDue(autoPlay.autoJumpFrames, clocks.playFrame)) return;
    if (courier.isSlide) {
        courier.isSlide = false;
        changeBodyWith(false, true);
    }
    input.isJumpTouch = true;
    courier.isJump = false;
    courier.isAir = 0;
}

void gameRun::checkAutoKick() {
    if (takeDue(autoPlay.autoKickFrames, clocks.playFrame)) clickKick();
}

void gameRun::checkAutoSlid() {
    if (takeDue(autoPlay.autoSlideFrames, clocks.playFrame) && !courier.isSlide) {
        courier.isSlide = true;
        changeBodyWith(true, false);
    }
}

void gameRun::checkAutoSlidUp() {
    if (takeDue(autoPlay.autoSlideUpFrames, clocks.playFrame) && courier.isSlide) {
        courier.isSlide = false;
        changeBodyWith(false, true);
    }
}

// --- Near the place of failure ------------------------------------------------------------------------

void gameRun::checkAutoNearEnd() {
    if (!autoPlay.isAuto || autoPlay.isAutoNearEnd ||
        death.deadPosX / kPixelsPerWorldUnit - courier.pcPos.x > kNearEndDistance)
        return;
    autoPlay.isAutoNearEnd = true;
    if (engine::Node* indicator = getChildByTag(kTagAutoIndicator)) {
        indicator->runAction(engine::Blink::create(kIndicatorBlinkSeconds, kIndicatorBlinks));
    }
    if (!talk.isPcTalkVisible && death.deadPosX >= kNearEndWarningMinX) {
        disVisiblePCTalk();
        disVisibleEvilTalk();
        visiblePcTalkBox(6);
    }
}
