/*
 * Plays the prologue without any input and then opens the run. update moves the courier across the
 * screen by a fixed step, and his position alone decides when the story pictures swap and when the
 * ending begins. From there a chain of timed actions takes over: evalSpdRunEnd, nextRunEnd and
 * nextSeen each follow when the step before has finished. Dust puffs come from a pool filled once
 * in init. No sheet is loaded here, so the courier's and the dust's frames must be loaded already.
 */
#include "screens/prologSeen.h"

#include "data/LanguagePictures.h"
#include "data/SheetFrames.h"
#include "data/UtilsImage.h"
#include "data/WorldUnits.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "mechanics/RunDust.h"
#include "screens/MissionPanel.h"
#include "screens/ScreenExit.h"
#include "ui/KeyHint.h"

namespace {

constexpr float kCourierStep = 0.7f;  // world units per frame: 420 px a second at 60 frames
constexpr float kCourierStartX = -20.0f;
constexpr float kCourierRowY = 46.0f;
constexpr float kSwapPicturesX = 48.0f;  // mid-screen: the second story picture replaces the first
constexpr float kEndingX = 90.0f;
constexpr float kDustEndX = 100.0f;
constexpr int kCourierZ = 100;
// One below the courier, so the dust stays behind him.
constexpr int kDustZ = 99;
constexpr float kRunFrameSeconds = 0.05f;

constexpr float kScreenHeight = 640.0f;
constexpr float kCentreX = 480.0f;

// World units are 10 pixels wide, so the start at -20 lies 200 pixels left of the screen.
float screenX(float worldX) {
    return 10.0f * worldX;
}
// World y grows downward and screen y upward: row 46 becomes 640 - 460 = 180.
float screenY(float worldY) {
    return kScreenHeight - 10.0f * worldY;
}

engine::Sprite* imageAt(const std::string& path, engine::Vec2 anchor, engine::Vec2 position) {
    engine::Sprite* image = engine::Sprite::create(path);
    image->setAnchorPoint(anchor);
    image->setPosition(position);
    return image;
}

}  // namespace

engine::Scene* prologSeen::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (prologSeen* layer = create()) scene->addChild(layer);
    return scene;
}

prologSeen* prologSeen::create() {
    engine::RefPtr<prologSeen> layer = engine::adoptRef(new prologSeen());
    if (!layer->init()) return nullptr;
    return layer.handToPool();
}

prologSeen::~prologSeen() {
    // The pool is still null when the base init failed and create drops the layer.
    if (dustPool) dustPool->removeAllObjects();
}

bool prologSeen::init() {
    if (!engine::Layer::init()) return false;
    endStarted = false;
    dustPool = engine::Array::create();
    // Set before buildCourier, which places the sprite from these two values.
    courierX = kCourierStartX;
    courierY = kCourierRowY;
    buildPictures();
    // panelImage is made in here too, so update must not run before this.
    buildCourier();
    dustCounter = 0;
    iniRunParticle();
    // The hint names the Auto and pause keys too, which the mission panel leaves out.
    if (KeyHint* hint = KeyHint::create([] { return true; })) addChild(hint, KeyHint::kZOrder);
    scheduleUpdate();
    return true;
}

void prologSeen::buildPictures() {
    addChild(imageAt("images/img_ui_pr_bg0.png", {0, 0}, {0, 0}), 0);
    coverImage = imageAt(localImage("images/img_ui_pr_bg1.png"), {0, 0}, {0, 0});
    addChild(coverImage, 0);
    finalImage = imageAt(localImage("images/img_ui_pr0.png"), {0.5f, 0.5f}, {kCentreX, 0});
    finalImage->setVisible(false);
    finalImage->setScale(0.5f);
    addChild(finalImage, 0);
    charImage1 = imageAt(localImage("images/img_ui_pr_ch1.png"), {0.5f, 0}, {kCentreX, 160});
    // Hidden until update swaps it in at the same spot as charImage0.
    charImage1->setVisible(false);
    addChild(charImage1, 0);
    charImage0 = imageAt(localImage("images/img_ui_pr_ch0.png"), {0.5f, 0}, {kCentreX, 160});
    addChild(charImage0, 0);
}

void prologSeen::buildCourier() {
    courier = engine::Sprite::createWithSpriteFrameName("ani_pc_run_0.png");
    courier->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    courier->setPosition(screenX(courierX), screenY(courierY));
    addChild(courier, kCourierZ);
    engine::Animation* running =
        engine::Animation::createWithFrames(sheetFrames("ani_pc_run_%d.png", 0, 7), kRunFrameSeconds);
    courier->runAction(engine::RepeatForever::create(engine::Animate::create(running)));

    panelImage = MissionPanel::create();
    panelImage->setAnchorPoint(engine::Vec2(0.5f, 0));
    panelImage->setPosition(kCentreX, 0);
    panelImage->setVisible(false);
    // Hidden and transparent, ready for the fade-in that update starts.
    panelImage->setOpacity(0);
    addChild(panelImage, 0);
}

// --- The frame --------------------------------------------------------------------------------------

void prologSeen::update(float /*dt*/) {
    // The step is per call and dt is ignored, so the prologue's length counts in frames: from -20
    // to 48 takes 98 calls, to 90 takes 158, about 2.6 seconds at 60 frames.
    courierX += kCourierStep;
    courier->setPositionX(screenX(courierX));
    // Comes after the move, so the courier runs on and off the right edge while the ending plays,
    // but the checks and the dust below stop.
    if (endStarted) return;
    // The visibility test makes the swap happen once, though the position stays past the mark.
    if (courierX >= kSwapPicturesX && charImage0->isVisible()) {
        charImage0->setVisible(false);
        charImage1->setVisible(true);
    }
    if (courierX >= kEndingX && !endStarted) {
        // Guards the ending: without it every later frame would start the whole chain again.
        endStarted = true;
        panelImage->setOpacity(0);
        panelImage->setVisible(true);
        // The panel takes 1.5 seconds to appear and stands for 0.2 before evalSpdRunEnd. The whole
        // chain lasts 1.5 + 0.2 + 1.3 + 1.2 = 4.2 seconds up to nextSeen.
        panelImage->runAction(
            engine::Sequence::create({engine::FadeIn::create(1.5f), engine::DelayTime::create(0.2f),
                                      engine::CallFunc::create([this] { evalSpdRunEnd(); })}));
        charImage1->runAction(engine::FadeOut::create(0.8f));
    }
    if (courierX < kDustEndX) runParticle();
}

// --- The ending -------------------------------------------------------------------------------------

void prologSeen::evalSpdRunEnd() {
    // Only the panel's move carries the chain on. The cover slides down one screen height in 1.6
    // seconds, so it is still moving for 0.3 seconds after nextRunEnd has begun.
    panelImage->runAction(
        engine::Sequence::create({engine::MoveTo::create(1.3f, engine::Vec2(kCentreX, -900)),
                                  engine::CallFunc::create([this] { nextRunEnd(); })}));
    coverImage->runAction(engine::MoveTo::create(1.6f, engine::Vec2(0, -kScreenHeight)));
}

void prologSeen::nextRunEnd() {
    finalImage->setScale(0.5f);
    finalImage->setVisible(true);
    // Growing from half to double size and rising from y 0 to 1200 run side by side for the same
    // 1.2 seconds, so the callback comes when both are done.
    finalImage->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::ScaleTo::create(1.2f, 2.0f),
                                engine::MoveTo::create(1.2f, engine::Vec2(kCentreX, 1200))}),
         engine::CallFunc::create([this] { nextSeen(); })}));
}

// Stage select has set NOWSTG to the first stage.
void prologSeen::nextSeen() {
    // The practice choice was also stored by stage select and is left untouched here, so it
    // reaches the run.
    leaveScreen(this, &SceneRouter::openRun);
}

// --- Dust -------------------------------------------------------------------------------------------

void prologSeen::iniRunParticle() {
    for (int i = 0; i < RunDust::kPoolSize; ++i) {
        engine::Sprite* puff = engine::Sprite::createWithSpriteFrameName("img_pc_ef0_0.png");
        puff->setPosition(0, 0);
        const std::uint32_t r1 = UtilsImage::numRand();
        const std::uint32_t r2 = UtilsImage::numRand();
        // Gives a scale from 0.3 to 0.9 in steps of 0.1, and below an opacity from 0 to 254. With
        // r1 = 10 and r2 = 300 that is 10 % 7 = 3, so 0.6, and 300 % 255 = 45.
        puff->setScale(static_cast<float>(r1 % 7) / 10.0f + 0.3f);
        puff->setOpacity(static_cast<std::uint8_t>(r2 % 255));
        // Puffs wait unseen; each is both a child of the layer, to be drawn, and an entry in the
        // pool, to be reused.
        puff->setVisible(false);
        addChild(puff, kDustZ);
        dustPool->addObject(puff);
    }
}

// One puff every second frame, 30 px behind and 20 px below the courier's centre.
void prologSeen::runParticle() {
    if (!RunDust::countPuffFrame(dustCounter)) return;
    // Both values are pixels with y still counted from the top, so adding 2 units moves the puff
    // down; they are not passed through screenY.
    addRunParticle((courierX - 3.0f) * kPixelsPerWorldUnit, (courierY + 2.0f) * kPixelsPerWorldUnit);
}

void prologSeen::addRunParticle(float px, float py) {
    RunDust::addPuff(dustPool.get(), px, py, [this](engine::Node* puff) { runParticleEnd(puff); });
}

void prologSeen::runParticleEnd(engine::Node* puff) {
    // The puff is only hidden, not removed, so it stays in the pool for another turn.
    puff->setVisible(false);
}
