// The title demo's construction, its frame step and its effects. The obstacle generator and builders
// are in TitleDemoObstacles.cpp, the courier's motion, slides and kicks in TitleDemoCourier.cpp.

#include "screens/titleLay.h"

#include "data/SheetFrames.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "mechanics/ObstacleBodies.h"
#include "mechanics/RunConstants.h"
#include "mechanics/RunDust.h"
#include "screens/TitleDemoConstants.h"

using namespace run;
using namespace titleDemo;

namespace {

constexpr float kBackLift = 9.0f;  // the demo's background sits 9 px higher than the run's
const engine::Vec2 kGameLayerPosition(0, 55);
constexpr int kGameLayerZ = 100;
constexpr int kCourierBatchZ = 50;
constexpr std::size_t kCourierBatchCapacity = 450;
constexpr std::size_t kBackBatchCapacity = 10;  // the sky, the horizon and the two rings of four

}  // namespace

titleLay* titleLay::create() {
    engine::RefPtr<titleLay> layer = engine::adoptRef(new titleLay());
    if (!layer->init()) return nullptr;
    layer->loadIni();
    return layer.handToPool();
}

// The world goes with its bodies; the sprites go with the node tree.
titleLay::~titleLay() {
    if (boxes) boxes->removeAllObjects();
    if (kickObjs) kickObjs->removeAllObjects();
    world.reset();
}

// --- Construction ------------------------------------------------------------------------------------

void titleLay::loadIni() {
    for (auto* list : {&boxes, &kickObjs, &runParticles}) *list = engine::Array::create();
    jumpUpFrames = sheetFrames("img_jmpup_%d.png", 0, 2);
    iniVar();
    drawBack();

    gameLayer = engine::Layer::create();
    gameLayer->setAnchorPoint(engine::Vec2(0, 0));
    gameLayer->setPosition(kGameLayerPosition);
    addChild(gameLayer, kGameLayerZ);
    courier.pcBatch = engine::SpriteBatchNode::create("anim/pc.png", kCourierBatchCapacity);
    courier.pcBatch->setAnchorPoint(engine::Vec2(0, 0));
    courier.pcBatch->setPosition(0, 0);
    gameLayer->addChild(courier.pcBatch, kCourierBatchZ);
    courier.runDustFrames = 0;
    iniRunParticle();
    createWorld();
}

void titleLay::iniVar() {
    bottomNextX = kFirstPlacementX;
    spawnInterval = kGroupFrames;
    linkNumber = kFirstLinkNumber;
    courier.isJump = courier.isKick = isJumpDue = courier.isSlide = false;
    courier.jumpGrace = courier.jumpFrame = spawnFrames = 0;
    courier.jumpStartY = nextJumpArea = 0.0f;
    jumpAreas.clear();
    slideAreas.clear();
}

// One draw call for all of it, as in the run.
void titleLay::drawBack() {
    engine::SpriteBatchNode* backBatch = engine::SpriteBatchNode::create("anim/back.png", kBackBatchCapacity);
    backBatch->setAnchorPoint(engine::Vec2(0, 0));
    addChild(backBatch, 0);
    RunScenery::drawBack(backBatch, kBackLift, backFar, backNear);
}

void titleLay::createWorld() {
    world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    world->SetAllowSleeping(false);
    world->SetContinuousPhysics(true);
    createCourier();
    runFrames = sheetFrames("ani_pc_run_%d.png", 0, 7);
    kickAniFrames = sheetFrames("ani_pc_kick_%d.png", 0, 3);
    if (!kickAniFrames->empty()) {
        for (int i = 0; i < kKickHoldFrames; ++i) kickAniFrames->addObject(kickAniFrames->lastObject());
    }
    kickEffectFrames = sheetFrames("ani_pc_kick_ef%d.png", 0, 3);
    courier.jumpEffectFrames = sheetFrames("ani_pc_jump_ef%d.png", 0, 4);
    courier.downEffectFrames = sheetFrames("ani_pc_down_ef%d.png", 0, 4);
    createCourierSprites();
    makeBoxes();
    createBottom();
    courier.isAir = 0;
}

// The ground travels with the courier; its five strips walk along under the camera.
void titleLay::createBottom() {
    bottomBox = ObstacleBodies::createGround(*world);
    RunScenery::addGroundStrips(courier.pcBatch, grounds);
}

// --- The frame ---------------------------------------------------------------------------------------

void titleLay::update(float /*dt*/) {
    ++spawnFrames;
    if (spawnFrames > spawnInterval) {
        spawnFrames = 0;
        if (bottomNextX < kShiftAtX) makeBoxes();
    }
    courier.isAir = 1;
    checkSlidArea();
    world->Step(kWorldStep, kVelocityIterations, kPositionIterations);
    checkStanding();
    checkBox();
    if (nextJumpArea == 0.0f) popNextJumpArea();
    if (nextJumpArea > 0.0f && courier.pcPos.x - kJumpWindow < nextJumpArea &&
        nextJumpArea < courier.pcPos.x + kJumpWindow) {
        isJumpDue = true;
        nextJumpArea = 0.0f;
    }
    if (isJumpDue && !courier.isJump && courier.isAir == 0) startJump();
    checkPlayer();
    world->Step(kWorldStep, kVelocityIterations, kPositionIterations);
    runParticle();
}

// A jump that came due in the air waits for the next grounded frame.
void titleLay::startJump() {
    courier.takeOff();
    upParticle();
    isJumpDue = false;
}

// --- Effects -----------------------------------------------------------------------------------------

void titleLay::checkBottomSprite() {
    if (courier.pcPos.x < RunScenery::kScrollStartX) return;
    RunScenery::scrollBack(backFar, backNear);
    RunScenery::recycleGrounds(grounds, courier.pcPos.x);
}

void titleLay::upParticle() {
    RunDust::addFootDust(courier.pcBatch, "ani_pc_jump_ef0.png", courier.jumpEffectFrames.get(),
                         RunDust::kTakeOffZ, courier.pcPos.x, courier.pcPos.y, courier.pcBox->height,
                         [this](engine::Node* dust) { endParticle(dust); });
}

void titleLay::downParticle() {
    RunDust::addFootDust(courier.pcBatch, "ani_pc_down_ef0.png", courier.downEffectFrames.get(),
                         RunDust::kLandingZ, courier.pcPos.x, courier.pcPos.y, courier.pcBox->height,
                         [this](engine::Node* dust) { endParticle(dust); });
}

void titleLay::iniRunParticle() {
    RunDust::fillPool(courier.pcBatch, runParticles.get(), RunDust::PuffScale::ModuloSeven);
}

// A puff at the courier's rear foot every second frame.
void titleLay::runParticle() {
    if (!RunDust::countPuffFrame(courier.runDustFrames)) return;
    addRunParticle(10.0f * (courier.pcBox->x - courier.pcBox->width / 2),
                   10.0f * (courier.pcPos.y + courier.pcBox->height / 2));
}

void titleLay::addRunParticle(float px, float py) {
    RunDust::addPuff(runParticles.get(), px, py, [this](engine::Node* puff) { runParticleEnd(puff); });
}

void titleLay::endParticle(engine::Node* node) {
    node->removeFromParentAndCleanup(true);
}

// The puff goes back to the pool.
void titleLay::runParticleEnd(engine::Node* node) {
    node->setVisible(false);
}
