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
    pcBatch = engine::SpriteBatchNode::create("anim/pc.png", kCourierBatchCapacity);
    pcBatch->setAnchorPoint(engine::Vec2(0, 0));
    pcBatch->setPosition(0, 0);
    gameLayer->addChild(pcBatch, kCourierBatchZ);
    runDustFrames = 0;
    iniRunParticle();
    createWorld();
}

void titleLay::iniVar() {
    bottomNextX = kFirstPlacementX;
    spawnInterval = kGroupFrames;
    linkNumber = kFirstLinkNumber;
    isJump = isKick = isJumpDue = isSlide = false;
    jumpGrace = jumpFrame = spawnFrames = 0;
    jumpStartY = nextJumpArea = 0.0f;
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
    jumpEffectFrames = sheetFrames("ani_pc_jump_ef%d.png", 0, 4);
    downEffectFrames = sheetFrames("ani_pc_down_ef%d.png", 0, 4);
    createCourierSprites();
    makeBoxes();
    createBottom();
    isAir = 0;
}

// The ground travels with the courier; its five strips walk along under the camera.
void titleLay::createBottom() {
    bottomBox = ObstacleBodies::createGround(*world);
    RunScenery::addGroundStrips(pcBatch, grounds);
}

// --- The frame ---------------------------------------------------------------------------------------

void titleLay::update(float /*dt*/) {
    ++spawnFrames;
    if (spawnFrames > spawnInterval) {
        spawnFrames = 0;
        if (bottomNextX < kShiftAtX) makeBoxes();
    }
    isAir = 1;
    checkSlidArea();
    world->Step(kWorldStep, kVelocityIterations, kPositionIterations);
    checkStanding();
    checkBox();
    if (nextJumpArea == 0.0f) popNextJumpArea();
    if (nextJumpArea > 0.0f && pcPos.x - kJumpWindow < nextJumpArea && nextJumpArea < pcPos.x + kJumpWindow) {
        isJumpDue = true;
        nextJumpArea = 0.0f;
    }
    if (isJumpDue && !isJump && isAir == 0) startJump();
    checkPlayer();
    world->Step(kWorldStep, kVelocityIterations, kPositionIterations);
    runParticle();
}

// A jump that came due in the air waits for the next grounded frame.
void titleLay::startJump() {
    isAir = 1;
    jumpFrame = 0;
    upParticle();
    isJump = true;
    jumpGrace = kJumpGraceFrames;
    jumpStartY = pcBox->sprite->getPositionY();
    isJumpDue = false;
}

// --- Effects -----------------------------------------------------------------------------------------

void titleLay::checkBottomSprite() {
    if (pcPos.x < RunScenery::kScrollStartX) return;
    RunScenery::scrollBack(backFar, backNear);
    RunScenery::recycleGrounds(grounds, pcPos.x);
}

void titleLay::upParticle() {
    RunDust::addFootDust(pcBatch, "ani_pc_jump_ef0.png", jumpEffectFrames.get(), RunDust::kTakeOffZ, pcPos.x,
                         pcPos.y, pcBox->height, [this](engine::Node* dust) { endParticle(dust); });
}

void titleLay::downParticle() {
    RunDust::addFootDust(pcBatch, "ani_pc_down_ef0.png", downEffectFrames.get(), RunDust::kLandingZ, pcPos.x,
                         pcPos.y, pcBox->height, [this](engine::Node* dust) { endParticle(dust); });
}

void titleLay::iniRunParticle() {
    RunDust::fillPool(pcBatch, runParticles.get(), RunDust::PuffScale::ModuloSeven);
}

// A puff at the courier's rear foot every second frame.
void titleLay::runParticle() {
    if (!RunDust::countPuffFrame(runDustFrames)) return;
    addRunParticle(10.0f * (pcBox->x - pcBox->width / 2), 10.0f * (pcPos.y + pcBox->height / 2));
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
