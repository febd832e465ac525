// The run's sense of speed: the drifting background, the ground strips and bands that stay under the
// camera, the dust at the courier's heels, and the take-off and landing dust. The pieces themselves
// are shared with the title demo (RunScenery, RunDust); this file gives them the run's members.

#include "data/GameGlobals.h"
#include "data/objBox.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/service/AudioEngine.h"
#include "mechanics/RunConstants.h"
#include "mechanics/RunDust.h"
#include "mechanics/RunScenery.h"
#include "run/gameRun.h"

using namespace run;

namespace {

constexpr float kRunBackLift = 0.0f;      // the run's background sits at the sheet's own heights
constexpr float kScreenCentreX = 480.0f;  // pixels

}  // namespace

void gameRun::drawBack() {
    RunScenery::drawBack(view.backBatch, kRunBackLift, view.backFar, view.backNear);
}

void gameRun::iniRunParticle() {
    RunDust::fillPool(courier.pcBatch, pictures.runParticles.get(), RunDust::PuffScale::MaskSeven);
}

// Called by the courier's update in every frame he moves; nothing scrolls before the camera follows.
void gameRun::checkBottomSprite() {
    const float x = courier.pcPos.x;
    if (x < RunScenery::kScrollStartX) return;
    RunScenery::scrollBack(view.backFar, view.backNear);
    RunScenery::recycleGrounds(view.grounds, x);
    const float bandX = 10.0f * (x - RunScenery::kScrollStartX) + kScreenCentreX;
    for (int tag : {kTagGroundFill, kTagGroundEdge}) {
        if (engine::Node* band = view.gameLayer->getChildByTag(tag)) band->setPositionX(bandX);
    }
}

// A puff at the courier's rear foot every second frame, in the air as well as on the ground.
void gameRun::runParticle() {
    if (!RunDust::countPuffFrame(courier.runDustFrames)) return;
    addRunParticle(10.0f * (courier.pcBox->x - courier.pcBox->width / 2),
                   10.0f * (courier.pcPos.y + courier.pcBox->height / 2));
}

void gameRun::addRunParticle(float px, float py) {
    RunDust::addPuff(pictures.runParticles.get(), px, py,
                     [this](engine::Node* puff) { runParticleEnd(puff); });
}

void gameRun::upParticle() {
    RunDust::addFootDust(courier.pcBatch, "ani_pc_jump_ef0.png", courier.jumpEffectFrames.get(),
                         RunDust::kTakeOffZ, courier.pcPos.x, courier.pcPos.y, courier.pcBox->height,
                         [this](engine::Node* dust) { endParticle(dust); });
}

void gameRun::downParticle() {
    RunDust::addFootDust(courier.pcBatch, "ani_pc_down_ef0.png", courier.downEffectFrames.get(),
                         RunDust::kLandingZ, courier.pcPos.x, courier.pcPos.y, courier.pcBox->height,
                         [this](engine::Node* dust) { endParticle(dust); });
}

// The puff goes back to the pool.
void gameRun::runParticleEnd(engine::Node* node) {
    node->setVisible(false);
}

void gameRun::endParticle(engine::Node* node) {
    node->removeFromParentAndCleanup(true);
}

// Ends the death burst: the stage music stops with it. The sound device stays open: closing it
// waits for the audio thread, a stall of a tenth of a second in the middle of the run.
void gameRun::endParticle2(engine::Node* node) {
    node->removeFromParentAndCleanup(true);
    if (MUSIC != 1) return;
    engine::AudioEngine::getInstance()->stopBackgroundMusic(true);
    isSoundInGame = false;
}
