// Practice: a death goes back to the last checkpoint the attempt passed. The run cannot be copied, but
// it is exactly reproducible, so going back builds the stage afresh and plays the attempt's own touches
// up to the checkpoint's frame, undrawn, a share of them in each turn of the loop while the picture of
// the closed curtain stays on screen; the player takes over after a short countdown.
#include "run/Practice.h"

#include <algorithm>
#include <string>

#include "data/GameGlobals.h"
#include "data/ShownText.h"
#include "data/StageSource.h"
#include "data/WorldUnits.h"
#include "engine/platform/Director.h"
#include "engine/platform/FramePacer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/service/AudioEngine.h"
#include "mechanics/RunConstants.h"
#include "mechanics/TalkFonts.h"
#include "run/gameRun.h"
#include "ui/SceneRouter.h"

namespace {

constexpr int kTagPracticeLabel = 1401;
constexpr int kTagCountdown = 1402;
constexpr int kPracticeLabelZ = 1500;
constexpr int kFlagZ = 100;          // over the scenery in the courier's batch (50)
constexpr int kFramesPerCount = 30;  // 3, 2, 1 over the countdown's 1.5 s
constexpr engine::Color4B kPracticeBandColour{200, 40, 40, 210};
const engine::Size kPracticeBandSize(200.0f, 36.0f);

// The flag: a pole and a pennant, in design pixels.
constexpr float kFlagPoleWidth = 3.0f;
constexpr float kFlagPoleHeight = 44.0f;
constexpr float kFlagPennantWidth = 18.0f;
constexpr float kFlagPennantHeight = 12.0f;
constexpr engine::Color4F kFlagPoleColour{0.25f, 0.25f, 0.25f, 1.0f};
constexpr engine::Color4F kFlagPennantColour{0.9f, 0.24f, 0.16f, 1.0f};
constexpr float kCourierFeetBelowCentre = 2.5f;  // world units
// A screen switch enters the next screen in the frame after the one it was asked in.
constexpr int kHandOverFrames = 1;

}  // namespace

PracticeStart& nextPracticeStart() {
    static PracticeStart start;
    return start;
}

bool PracticeState::isCheckpointDue(int frame) const {
    const int last = checkpoints.empty() ? 0 : checkpoints.back().frame;
    return frame - last >= kCheckpointSpacingFrames;
}

std::vector<PracticeTouch> PracticeState::touchesBefore(int frame) const {
    std::vector<PracticeTouch> before;
    std::copy_if(touches.begin(), touches.end(), std::back_inserter(before),
                 [frame](const PracticeTouch& touch) { return touch.frame < frame; });
    return before;
}

// --- The start of a run ------------------------------------------------------------------------------

void gameRun::takePracticeStart() {
    PracticeStart start = std::move(nextPracticeStart());
    nextPracticeStart() = PracticeStart{};
    practice.isPractice = start.isPractice;
    practice.checkpoint = start.checkpoint;
    practice.touches = std::move(start.touches);
    if (!practice.isPractice) return;

    engine::LayerColor* band =
        engine::LayerColor::create(kPracticeBandColour, kPracticeBandSize.width, kPracticeBandSize.height);
    band->setPosition(480.0f - kPracticeBandSize.width / 2, 640.0f - kPracticeBandSize.height);
    engine::Label* label =
        engine::Label::create(tr("practice.label"), fontnameB, 24, kPracticeBandSize,
                              engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    label->setColor(engine::Color3B{255, 255, 255});
    band->addChild(label);
    addChild(band, kPracticeLabelZ, kTagPracticeLabel);
}

// A run going back, as it enters the screen (before its first frame): the touches are queued on the
// frames they came on, and the frames up to the checkpoint run undrawn in the turns after this one.
void gameRun::onEnter() {
    engine::Layer::onEnter();
    if (practice.checkpoint.frame > 0 && practice.runFrame == 0 && !practice.isCatchingUp) startCatchUp();
}

void gameRun::startCatchUp() {
    engine::Director& director = *engine::Director::getInstance();
    // The finger that asked to go back may still be down, with the id of one of the attempt's own
    // touches: it belongs to the attempt that is gone, and must not swallow that touch's replay.
    director.cancelHeldTouches();
    const std::int64_t firstFrame = director.getFrameCount() + 1;
    for (const PracticeTouch& touch : practice.touches) {
        director.injectTouch(firstFrame + touch.frame, touch.phase, touch.id, touch.location);
    }
    practice.touches.clear();  // they come back through the run's handlers as they are delivered
    practice.isCatchingUp = true;
    director.requestUndrawnFrames(practice.checkpoint.frame, PracticeState::kCatchUpFramesPerTurn);
}

// At the top of every frame; false while the countdown holds the run.
bool gameRun::advancePracticeFrame() {
    if (practice.countdownFrames > 0) {
        tickCountdown();
        return false;
    }
    if (status.isPaused) return true;
    if (practice.isCatchingUp && practice.runFrame == practice.checkpoint.frame) {
        practice.isCatchingUp = false;
        practice.countdownFrames = PracticeState::kCountdownFrames;
        holdMusicAtCheckpoint();
        tickCountdown();
        return false;
    }
    ++practice.runFrame;
    return true;
}

// The catch-up played the stage music's start in no time: the music moves to where the stage is at
// the checkpoint and waits there through the countdown, so that it goes on with the player.
void gameRun::holdMusicAtCheckpoint() {
    if (MUSIC != 1 || practice.musicStartFrame < 0) return;
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    const int frames = practice.runFrame - practice.musicStartFrame;
    audio->setBackgroundMusicPosition(static_cast<double>(frames) / engine::FramePacer::kGameFramesPerSecond);
    audio->pauseBackgroundMusic();
}

// 3, 2, 1 in the middle of the screen; at 0 the label goes and the player has the run.
void gameRun::tickCountdown() {
    --practice.countdownFrames;
    auto* label = static_cast<engine::Label*>(getChildByTag(kTagCountdown));
    if (practice.countdownFrames == 0) {
        if (label) label->removeFromParentAndCleanup(true);
        if (MUSIC == 1 && isSoundInGame) engine::AudioEngine::getInstance()->resumeBackgroundMusic();
        return;
    }
    if (!label) {
        label = engine::Label::create(" ", fontnameEB, 96, engine::Size(200, 120),
                                      engine::TextHAlignment::Center, engine::TextVAlignment::Center);
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPosition(480.0f, 360.0f);
        label->setColor(engine::Color3B{255, 255, 255});
        addChild(label, kPracticeLabelZ, kTagCountdown);
    }
    const int count = (practice.countdownFrames + kFramesPerCount - 1) / kFramesPerCount;
    label->setString(std::to_string(count));
}

// --- The attempt's record ---------------------------------------------------------------------------

void gameRun::notePracticeTouch(engine::TouchPhase phase, const engine::Touch& touch) {
    if (!practice.isPractice) return;
    practice.touches.push_back(PracticeTouch{practice.runFrame, phase, touch.id, touch.location});
}

// He stands on a floor with nothing under way: no jump, kick, slide or finger held, no auto-play.
bool gameRun::isStandingStill() const {
    return status.isStart && !death.isDie && !courier.pcBox->isHit && !finish.isFinishing &&
           !autoPlay.isAuto && courier.isAir == 0 && !courier.isJump && !courier.isKick && !courier.isSlide &&
           input.jumpTouchId == run::kNoTouch && input.actionTouchId == run::kNoTouch && !input.isJumpTouch &&
           courier.pcPos.x > run::kCameraFollowX;
}

// At the end of the courier's update.
void gameRun::notePracticeCheckpoint() {
    if (!practice.isPractice || !isStandingStill() || !practice.isCheckpointDue(practice.runFrame)) return;
    practice.checkpoints.push_back(Checkpoint{practice.runFrame, courier.pcPos.x});
    placeCheckpointFlag(courier.pcPos.x, courier.pcPos.y + kCourierFeetBelowCentre);
}

void gameRun::placeCheckpointFlag(float x, float y) {
    engine::DrawNode* flag = engine::DrawNode::create();
    const float poleTop = kFlagPoleHeight;
    const float pennantBottom = poleTop - kFlagPennantHeight;
    flag->drawPolygon({{0, 0}, {kFlagPoleWidth, 0}, {kFlagPoleWidth, poleTop}, {0, poleTop}}, kFlagPoleColour,
                      0.0f, kFlagPoleColour);
    flag->drawPolygon({{kFlagPoleWidth, pennantBottom},
                       {kFlagPoleWidth + kFlagPennantWidth, pennantBottom + kFlagPennantHeight / 2},
                       {kFlagPoleWidth, poleTop}},
                      kFlagPennantColour, 0.0f, kFlagPennantColour);
    flag->setPosition(kPixelsPerWorldUnit * x, 640.0f - kPixelsPerWorldUnit * y);
    view.gameLayer->addChild(flag, kFlagZ);
}

// --- Going back ---------------------------------------------------------------------------------------

// From the pause popup: the stage again from its start, in practice or out of it.
void gameRun::switchPractice() {
    nextPracticeStart() = PracticeStart{};
    nextPracticeStart().isPractice = !practice.isPractice;
    leaveForNextRun();
}

// The next run takes over at once; this one plays no further (music included).
void gameRun::leaveForNextRun() {
    if (MUSIC == 1) engine::AudioEngine::getInstance()->stopBackgroundMusic();
    isSoundInGame = false;
    death.isRestartLocked = true;
    stageSource::playCurrentNext();
    SceneRouter::get().openRun();
}

void gameRun::goBackToCheckpoint() {
    PracticeStart& start = nextPracticeStart();
    start.isPractice = true;
    start.checkpoint = practice.checkpoints.empty() ? Checkpoint{} : practice.checkpoints.back();
    start.touches = practice.touchesBefore(start.checkpoint.frame);
    // The closed curtain stays on screen until the run is at the checkpoint: the frames that hand over
    // to the stage built afresh are not drawn either (the catch-up's frames join them as it enters).
    if (start.checkpoint.frame > 0) {
        engine::Director::getInstance()->requestUndrawnFrames(kHandOverFrames,
                                                              PracticeState::kCatchUpFramesPerTurn);
    }
    leaveForNextRun();
}
