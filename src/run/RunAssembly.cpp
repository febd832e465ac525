// The run scene: its node tree, the Box2D world with the courier, the per-attempt reset and the frame
// loop.

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "data/GameGlobals.h"
#include "data/SheetFrames.h"
#include "data/StageSource.h"
#include "data/UtilsImage.h"
#include "data/objBox.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/service/AudioEngine.h"
#include "engine/service/NotificationCenter.h"
#include "mechanics/CourierBody.h"
#include "mechanics/ObstacleConstants.h"
#include "mechanics/RunConstants.h"
#include "mechanics/TalkFonts.h"
#include "run/gameRun.h"
#include "ui/KeyHint.h"
#include "ui/Notifications.h"

using namespace run;

namespace {

constexpr int kFramePriority = -100;  // the run's update comes before the engine's other updates
constexpr float kEffectsVolume = 0.4f;
constexpr int kStageLabelZ = 1000;  // the stage label (title and number) in the courier batch

// Stage music by pairs of stage indices.
constexpr const char* kStageMusic[kStageCount / 2] = {
    "snd/bgm_ez_aa.mp3", "snd/newbgm3.mp3",  "snd/newbgm1.mp3",  "snd/bgm_ez_d.mp3", "snd/bgm_ez_e.mp3",
    "snd/bgm_ez_f.mp3",  "snd/bgm_ez_g.mp3", "snd/bgm_ez_i.mp3", "snd/bgm_ez_h.mp3", "snd/bgm_ez_j.mp3",
};

// The stage label's picture of one digit.
std::string stageDigitFrame(int digit) {
    // Expects a single digit: 7 gives "img_ui_stage_strn7.png". Larger numbers have to be split
    // first, as placeStageNumber does.
    return "img_ui_stage_strn" + std::to_string(digit) + ".png";
}

engine::Sprite* frameSprite(const char* frameName) {
    return engine::Sprite::createWithSpriteFrameName(frameName);
}

}  // namespace

// --- Factories --------------------------------------------------------------------------------------

engine::Scene* gameRun::scene() {
    // A layer that fails to set itself up is left out, so the caller then gets an empty scene, not
    // a null one.
    engine::Scene* scene = engine::Scene::create();
    if (gameRun* layer = create()) scene->addChild(layer);
    return scene;
}

// Construction is in two steps because init() can fail. Until it succeeds the local RefPtr owns
// the layer, so a failed init destroys it on return. The destructor must therefore cope with a run
// that is only partly built.
gameRun* gameRun::create() {
    engine::RefPtr<gameRun> layer = engine::adoptRef(new gameRun());
    if (!layer->init()) return nullptr;
    return layer.handToPool();
}

// --- Set-up -------------------------------------------------------------------------------------------

bool gameRun::init() {
    if (!engine::Layer::init()) return false;
    // Both observers capture a bare `this`, so the destructor has to remove them. Otherwise a
    // later notification would call into a destroyed run.
    engine::NotificationCenter::getInstance()->addObserver(
        this, notify::kResult, [this](engine::Ref* object) { doResultNotify(object); });
    engine::NotificationCenter::getInstance()->addObserver(this, engine::Director::kEventFocusLost,
                                                           [this](engine::Ref*) { pauseOnFocusLoss(); });

    stageSource::beginRun();
    // The death count is set here and not in iniVariable, so resetting an attempt leaves it
    // standing.
    death.dieCount = 0;
    death.deadPosX = -1.0f;
    // The loop goes over the members' addresses, so each assignment fills the member itself. The
    // arrays have to exist before the build steps below: iniRunParticle fills runParticles,
    // iniVariable walks it, and createWorld fills the courier and effect frames.
    for (auto* list : {&jumpGuide.guides, &physics.boxes, &courier.downEffectFrames, &pictures.runFrames,
                       &pictures.kickAniFrames, &pictures.kickEffectFrames, &courier.jumpEffectFrames,
                       &physics.kickObjs, &pictures.runParticles, &pictures.arrowEffectFrames,
                       &pictures.dieEffectFrames, &pictures.die1Frames, &pictures.die0Frames}) {
        *list = engine::Array::create();
    }
    courier.isJump = false;
    courier.jumpGrace = 0;
    input.isJumpTouch = false;

    // The result popup's sheet, so that the stage's end never waits for its decoding.
    UtilsImage::preloadSheetTextures({"end"});
    // The order of these calls matters. buildLayers makes the batches that the dust pool, the
    // background, the courier's sprites and removeDeathNodes use, so it goes first. The dust pool
    // is filled before iniVariable hides its puffs.
    buildLayers();
    iniRunParticle();
    buildAutoIndicator();
    iniVariable();
    drawBack();
    createWorld();
    buildMenu();
    buildAutoCountPanel();
    buildButtons();

    for (auto* list : {&pictures.smallJumpFrames, &pictures.smallJumpAniFrames, &pictures.jumpUpFrames,
                       &pictures.ob16Frames}) {
        *list = engine::Array::create();
    }
    addSheetFrames(pictures.smallJumpFrames.get(), "img_smjump_%d.png", 0, 3);
    addSheetFrames(pictures.smallJumpAniFrames.get(), "img_smjumpani%d.png", 0, 3);
    addSheetFrames(pictures.jumpUpFrames.get(), "img_jmpup_%d.png", 0, 2);
    addSheetFrames(pictures.ob16Frames.get(), "img_ob16_%d.png", 3, 5);

    setTouchEnabled(true);
    scheduleUpdateWithPriority(kFramePriority);
    buildStageLabel();
    buildGivenStageBanner();
    buildTalkBoxes();
    takePracticeStart();
    setKeypadEnabled(true);
    return true;
}

// Sets up the two parts the camera moves: gameLayer with the courier's batch, and backBatch with
// the background. Both hang under backLayer, which easeCameraY leaves in place, so whatever is
// added to backLayer directly (the touch buttons) keeps its screen position.
void gameRun::buildLayers() {
    view.backLayer = engine::LayerColor::create(engine::Color4B{200, 200, 200, 255});
    addChild(view.backLayer);
    view.gameLayer = engine::Layer::create();
    view.gameLayer->setAnchorPoint(engine::Vec2(0, 0));
    view.gameLayer->setPosition(0, 0);
    view.backLayer->addChild(view.gameLayer, 1);

    view.backBatch = engine::SpriteBatchNode::create("anim/back.png", 30);
    view.backBatch->setAnchorPoint(engine::Vec2(0, 0));
    view.backLayer->addChild(view.backBatch, 0);
    courier.pcBatch = engine::SpriteBatchNode::create("anim/pc.png", 450);
    view.gameLayer->addChild(courier.pcBatch, 50);
    // These must be null before the first iniVariable, which removes from the scene any of them
    // that is set.
    view.finishBlock = view.finishBack = view.finishFront = nullptr;
}

// Built hidden and kept for the whole run: removeDeathNodes and endAutoPlay find it by its tag,
// stop its actions and hide it, but do not remove it.
void gameRun::buildAutoIndicator() {
    engine::Sprite* indicator = frameSprite("img_ui_in_auto.png");
    indicator->setPosition(480, 357);
    indicator->setVisible(false);
    addChild(indicator, 100, kTagAutoIndicator);
}

void gameRun::buildMenu() {
    // The pause corner in onTouchBegan and the back key call the same handler with a null sender,
    // so clickPause must not rely on getting one.
    auto* pause = engine::MenuItemSprite::create(frameSprite("img_ui_in_pause0.png"),
                                                 frameSprite("img_ui_in_pause1.png"),
                                                 [this](engine::Ref* sender) { clickPause(sender); });
    pause->setAnchorPoint(engine::Vec2(0, 0));
    pause->setPosition(25, 572);
    auto* autoItem = engine::MenuItemSprite::create(frameSprite("img_ui_stage_auto_bt0_0.png"),
                                                    frameSprite("img_ui_stage_auto_bt0_1.png"),
                                                    [this](engine::Ref* sender) { clickAuto(sender); });
    autoItem->setPosition(480, 240);
    autoItem->setTag(kTagAutoItem);
    // Hidden at first. If it has been shown by the time the attempt begins, startRun hides it
    // again.
    autoItem->setVisible(false);
    view.menu = engine::Menu::createWithItems({pause, autoItem});
    // With the menu at the origin, the item positions above are plain screen coordinates.
    view.menu->setPosition(0, 0);
    view.menu->setTakesKeys(false);  // in the run the keys jump, kick, slide and pause
    view.menu->setPlainPressItem(autoItem);
    addChild(view.menu);
    // The run asks for a touch before its first step and once a restart is ready.
    if (KeyHint* hint = KeyHint::create(
            [this] { return (!status.isStart || death.isRestartReady) && !status.isPaused; })) {
        addChild(hint, KeyHint::kZOrder);
    }
}

void gameRun::buildAutoCountPanel() {
    engine::Sprite* panel = frameSprite("img_ui_scoreback.png");
    panel->setAnchorPoint(engine::Vec2(0, 0));
    panel->setPosition(480, 155);
    // Starts both transparent and invisible, so showing the panel takes a change of opacity as
    // well as of visibility. startRun hides it by visibility alone.
    panel->setOpacity(0);
    panel->setVisible(false);
    addChild(panel, 100, kTagAutoCountPanel);
    refreshAutoCountPanel();
}

void gameRun::buildButtons() {
    // The sprite members are held by address, so the loop below can create each pair and store it
    // straight into `view`.
    struct ButtonPair {
        engine::Sprite** normal;
        engine::Sprite** pressed;
        const char* normalFrame;
        const char* pressedFrame;
        engine::Vec2 position;
    };
    const ButtonPair pairs[] = {
        {&view.jumpButton, &view.jumpButtonOn, "img_ui_in_bt1_0.png", "img_ui_in_bt1_1.png", {18, 20}},
        {&view.kickButton, &view.kickButtonOn, "img_ui_in_bt0_0.png", "img_ui_in_bt0_1.png", {770, 92}},
        {&view.slideButton, &view.slideButtonOn, "img_ui_in_bt2_0.png", "img_ui_in_bt2_1.png", {596, 18}},
    };
    for (const ButtonPair& pair : pairs) {
        *pair.normal = frameSprite(pair.normalFrame);
        *pair.pressed = frameSprite(pair.pressedFrame);
        // Both pictures of a button lie exactly on top of each other. A press only swaps which one
        // is visible, as showKickButton does, so the two must never be shown or hidden separately.
        for (engine::Sprite* button : {*pair.normal, *pair.pressed}) {
            button->setAnchorPoint(engine::Vec2(0, 0));
            button->setPosition(pair.position);
            view.backLayer->addChild(button, 300);
        }
        (*pair.pressed)->setVisible(false);
    }
}

// The label sits in the courier's batch, inside gameLayer, so it moves with the stage instead of
// staying fixed on the screen. NOWSTG counts from 0 and the label from 1.
void gameRun::buildStageLabel() {
    view.stageTitleSprite = frameSprite("img_ui_stage_str.png");
    view.stageTitleSprite->setAnchorPoint(engine::Vec2(0, 0));
    view.stageTitleSprite->setPosition(335, 340);
    courier.pcBatch->addChild(view.stageTitleSprite, kStageLabelZ);
    placeStageNumber(NOWSTG + 1);
}

void gameRun::placeStageNumber(int number) {
    // Removing the first digit is enough to clear the old number, because a second digit is its
    // child.
    if (view.stageNumberSprite) view.stageNumberSprite->removeFromParentAndCleanup(true);
    const bool twoDigits = number > 9;
    // 12 gives 12 / 10 = 1 here and 12 % 10 = 2 for the child below; 7 is used as it is. The split
    // covers at most two digits.
    view.stageNumberSprite = frameSprite(stageDigitFrame(twoDigits ? number / 10 : number).c_str());
    if (twoDigits) {
        // Two digits start at a left edge of 444 so that the pair spreads around the middle of the
        // screen. A single digit keeps its default anchor and is placed at 480 directly.
        view.stageNumberSprite->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        view.stageNumberSprite->setPosition(444.0f, 286.0f);
        engine::Sprite* second = frameSprite(stageDigitFrame(number % 10).c_str());
        second->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        // Measured from the first digit's lower left corner, since the second digit is its child.
        second->setPosition(38.0f, 0.0f);
        view.stageNumberSprite->addChild(second);
    } else {
        view.stageNumberSprite->setPosition(480.0f, 286.0f);
    }
    courier.pcBatch->addChild(view.stageNumberSprite, kStageLabelZ);
}

void gameRun::buildTalkBoxes() {
    // One row for each speaker. The box pointer goes into `view`, while the text label has a tag
    // of its own under the box, by which it can be found when the words change.
    struct TalkBox {
        engine::Sprite** box;
        const char* frame;
        int z;
        int tag;
        int labelTag;
        float labelOffsetX;  // from the box's centre
    };
    const TalkBox talkBoxes[] = {
        {&view.evilTalkBox, "img_ui_in_pctext1.png", 100, kTagEvilTalkBox, kTagEvilTalkLabel, -33.0f},
        {&view.pcTalkBox, "img_ui_in_pctext0.png", 11, kTagPcTalkBox, kTagPcTalkLabel, 55.0f},
    };
    for (const TalkBox& entry : talkBoxes) {
        engine::Sprite* box = frameSprite(entry.frame);
        box->setPosition(480, 520);
        box->setVisible(false);
        addChild(box, entry.z, entry.tag);
        engine::Label* label =
            engine::Label::create(" ", fontnameB, 22, engine::Size(282, 80), engine::TextHAlignment::Center,
                                  engine::TextVAlignment::Center);
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setColor(engine::Color3B{0, 0, 0});
        const engine::Size size = box->getContentSize();
        // The text is set off from the box's centre because the free area of each picture is not
        // in its middle: 33 to the left for one box, 55 to the right for the other, and 25 down
        // for both.
        label->setPosition(size.width / 2 + entry.labelOffsetX, size.height / 2 - 25);
        box->addChild(label, 0, entry.labelTag);
        *entry.box = box;
    }
}

// --- The world and the courier -------------------------------------------------------------------------

void gameRun::createWorld() {
    // The world is created without gravity, so Box2D by itself pulls nothing down. The courier's
    // rise and fall have to come from the run's own code.
    physics.world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    // Box2D stops updating bodies that have fallen asleep. Keeping them awake means that a courier
    // standing still is still simulated in each step.
    physics.world->SetAllowSleeping(false);
    // Continuous collision keeps a fast body from passing through a thin static one between two
    // steps.
    physics.world->SetContinuousPhysics(true);
    // Has to come before createCourierSprites, which attaches the running picture to pcBox and
    // places the sprites at pcPos.
    createCourierBody();

    fillCourierFrames();
    addSheetFrames(pictures.kickEffectFrames.get(), "ani_pc_kick_ef%d.png", 0, 3);
    addSheetFrames(courier.jumpEffectFrames.get(), "ani_pc_jump_ef%d.png", 0, 4);
    addSheetFrames(pictures.dieEffectFrames.get(), "ani_pc_ef_die%d.png", 0, 3);
    addSheetFrames(courier.downEffectFrames.get(), "ani_pc_down_ef%d.png", 0, 4);
    createCourierSprites();

    // makeBoxes takes the stage number counted from 1, NOWSTG is the index counted from 0.
    makeBoxes(NOWSTG + 1);
    createBottom();
    courier.isAir = 0;
    addSheetFrames(pictures.arrowEffectFrames.get(), "img_obj_arrowef%d.png", 0, 4);
}

// The courier's body is the world's first (CourierBody).
void gameRun::createCourierBody() {
    courier.pcPos.Set(kStartX, kStartY);
    courier.pcBox = CourierBody::create(*physics.world, courier.pcPos);
}

// The three pictures share one place and one depth, and only the running one starts visible.
// pcBox->sprite names the picture that currently stands for the courier, so it has to match the
// visible one.
void gameRun::createCourierSprites() {
    courier.runSprite = frameSprite("ani_pc_run_0.png");
    courier.kickSprite = frameSprite("ani_pc_kick_0.png");
    courier.slideSprite = frameSprite("ani_pc_sl_0.png");
    courier.kickSprite->setVisible(false);
    courier.slideSprite->setVisible(false);
    for (engine::Sprite* sprite : {courier.runSprite, courier.kickSprite, courier.slideSprite}) {
        sprite->setPosition(run::screenPointOf(courier.pcPos.x, courier.pcPos.y));
        courier.pcBatch->addChild(sprite, 10);
    }
    courier.pcBox->sprite = courier.runSprite;
}

// --- The reset of one attempt ------------------------------------------------------------------------

void gameRun::iniVariable() {
    // Brings the state of one attempt back to its start. It runs once in init before the world
    // exists, so it must not touch the courier's body or the boxes. State that has to outlast an
    // attempt, such as the death count, does not belong here.
    talk.conceptTalkFrames = 400;
    talk.isPcTalkVisible = false;
    const std::uint32_t adDraw = UtilsImage::numRand() % 10u;
    // Three of the ten possible draws count, so a draw of 6 sets the flag and a draw of 0 does
    // not. The flag holds for the whole attempt and is read at the restart touch, which then calls
    // showGAD.
    status.isAdTurn = adDraw == 3u || adDraw == 6u || adDraw == 9u;
    camera.cameraRaiseY = kStandStartY;
    camera.standSurfaceY = kStandStartY;
    prepareReplayLists();  // reads isJumpOffGuide before it is cleared
    jumpGuide.isJumpOffGuide = false;
    courier.runDustFrames = 0;
    status.isPaused = false;
    death.isTracePackage = false;
    death.traceSpeedX = death.traceSpeedY = 0.0f;
    finish.isFinishing = finish.isFinishKicked = finish.isStageOver = false;
    finish.finishLineX = finish.finishKickX = finish.finishBoxY = 0.0f;
    // Each pointer is cleared along with its node, so that the next reset does not remove a sprite
    // that is already gone.
    for (engine::Sprite** finishSprite : {&view.finishBack, &view.finishFront, &view.finishBlock}) {
        if (*finishSprite) (*finishSprite)->removeFromParentAndCleanup(true);
        *finishSprite = nullptr;
    }
    camera.cameraTargetY = 0.0f;
    death.deadPosX = -1.0f;
    jumpGuide.jumpAreas.clear();
    jumpGuide.nextJumpArea = 0.0f;
    jumpGuide.jumpTiming = 0;
    jumpGuide.slideAreas.clear();
    clocks.isBgmStarted = false;
    courier.jumpFrame = 0;
    clocks.bgmCheckFrames = 0;
    physics.jumpBoxTag = 12345;
    clocks.playFrame = 0;
    autoPlay.isAuto = autoPlay.isAutoNearEnd = false;
    death.isDieAniDone = death.isDieSettled = death.isHazardDeath = death.isHazardHit = false;
    death.hazardY = 0.0f;
    // Forgets fingers still down from the last attempt. When such a finger lifts, onTouchEnded
    // finds no matching id and leaves the new attempt's actions alone.
    input.jumpTouchId = input.actionTouchId = kNoTouch;
    courier.isKick = courier.isSlide = false;
    clocks.jumpTime = 0.0f;
    moves.highJumpGravity = 3499.9998f;
    moves.highJumpSpeed = 1400.0f;
    courier.isJump = moves.isHighJump = moves.isSpringJump = moves.isSpringReady = false;
    courier.jumpGrace = 0;
    // Clearing isRestartLocked lets touches through again; the restart touch set it so that
    // further touches were ignored until the reset.
    death.isDie = death.isRestartReady = death.isRestartLocked = false;
    // With isStart false, update does nothing beyond its practice step until the next touch calls
    // startRun.
    input.isJumpTouch = status.isStart = false;
    input.isJumpWishUnseen = input.isJumpTapEnded = false;
    finish.finishCameraStep = 0.0f;

    isSoundInGame = false;
    engine::AudioEngine::getInstance()->setEffectsVolume(kEffectsVolume);
    // A hidden puff is a free one in the dust pool, so this also hands back puffs that were still
    // showing when the attempt ended.
    for (engine::Ref* particle : *pictures.runParticles)
        static_cast<engine::Sprite*>(particle)->setVisible(false);
    removeDeathNodes();
}

// The inputs of the attempt that ended are replayed in the next one, except a last jump made off the
// guide: that jump is what failed.
void gameRun::prepareReplayLists() {
    // std::exchange moves the recorded frames into the replay list and leaves the recording list
    // empty, so the new attempt records from nothing.
    autoPlay.autoJumpFrames = std::exchange(input.jumpFrames, {});
    autoPlay.autoKickFrames = std::exchange(input.kickFrames, {});
    autoPlay.autoSlideFrames = std::exchange(input.slideFrames, {});
    autoPlay.autoSlideUpFrames = std::exchange(input.slideUpFrames, {});
    // An empty list counts as frame 0, so a lone jump at frame 0 is not later than "no slide" and
    // stays in the replay.
    auto last = [](const std::deque<int>& frames) { return frames.empty() ? 0 : frames.back(); };
    const int lastJump = last(autoPlay.autoJumpFrames);
    // The jump is dropped only if it came strictly after the last slide and the last kick. With
    // jumps at 50 and 200 and a slide at 120, 200 goes and 50 stays; with a slide at 210, both
    // stay, because the jump was not the last action.
    if (jumpGuide.isJumpOffGuide && !autoPlay.autoJumpFrames.empty() &&
        lastJump > last(autoPlay.autoSlideFrames) && lastJump > last(autoPlay.autoKickFrames)) {
        autoPlay.autoJumpFrames.pop_back();
    }
    jumpGuide.isJumpOffGuide = false;
}

// Clears what a death leaves behind, from two parents: nodes in the courier's batch, which move
// with the stage, and the curtain, which belongs to the run layer itself. It also runs before the
// first attempt, when there are no such nodes yet.
void gameRun::removeDeathNodes() {
    for (int tag : {kTagLeftPackage, kTagFailureMarker, kTagDyingCourier, kTagFlyingPackage}) {
        courier.pcBatch->removeChildByTag(tag, true);
    }
    for (int tag : {kTagCurtainTop, kTagCurtainBottom, kTagCurtainImage2, kTagCurtainImage1}) {
        removeChildByTag(tag, true);
    }
    if (engine::Node* indicator = getChildByTag(kTagAutoIndicator)) {
        indicator->stopAllActions();
        indicator->setVisible(false);
    }
}

// --- The frame loop ----------------------------------------------------------------------------------

void gameRun::update(float dt) {
    // The practice step comes before the start and pause checks, so it also runs while the run is
    // waiting. When it returns false, the whole frame is skipped.
    if (!advancePracticeFrame()) return;
    if (!status.isStart || finish.isStageOver || status.isPaused) return;
    addObjectToBach();
    if (death.isDie) {
        dyingStep();
        return;
    }
    // A hit is noticed in one frame and turned into a death in the next. The first frame stops at
    // the check after walkContacts with the courier shown where he was struck; this branch then
    // starts the burst, closes the attempt's record and removes the old markers.
    if (courier.pcBox->isHit) {
        gameEndParticle(courier.pcPos.x, courier.pcPos.y, death.isHazardHit);
        death.isDie = true;
        endAttemptRecord(AttemptEnd::Kind::Died, courier.pcPos.x);
        death.isTracePackage = false;
        courier.pcBatch->removeChildByTag(kTagFailureMarker, true);
        courier.pcBatch->removeChildByTag(kTagLeftPackage, true);
        return;
    }
    // This is the clock for recorded inputs: clickKick stores it, for example. It stands still
    // until the courier passes kCameraFollowX and during pauses, so recorded frames do not depend
    // on how long the player waited.
    if (courier.pcPos.x > kCameraFollowX) ++clocks.playFrame;

    // The courier counts as airborne until something later in this frame finds him standing and
    // sets it back to 0. Without this line he could still jump after running off an edge.
    courier.isAir = 1;
    // The first of two world steps in a full frame; the second follows checkPlayer. Removing
    // either one changes the courier's pace and so the timing of recorded inputs.
    stepWorld();
    // Cleared before the contacts are walked, so that a box from the previous frame is not taken
    // for a current one.
    moves.highJumpBox = nullptr;
    walkContacts();
    if (courier.pcBox->isHit) {
        // World units are a tenth of a pixel count, and world y grows downwards: x = 50, y = 45 is
        // drawn at 500, 640 - 450 = 190.
        placeCourierSprites(10.0f * courier.pcPos.x, 640.0f - 10.0f * courier.pcPos.y);
        courier.pcBox->x = courier.pcPos.x;
        courier.pcBox->y = courier.pcPos.y;
        courier.pcBox->sprite->setVisible(true);
        return;
    }
    // The replayed inputs are handled before the jump decision below, in the place where a
    // player's own touches would already have arrived.
    if (autoPlay.isAuto) {
        checkAuto();
        checkAutoKick();
        checkAutoSlid();
        checkAutoSlidUp();
    }
    checkBox();
    clocks.jumpTime += dt;
    // A spring jump goes before a normal one and needs no touch. A normal jump needs the wish, no
    // jump in progress and a floor underfoot; since the wish lasts as long as the finger, holding
    // it down can start another jump on landing.
    if (moves.isSpringJump && moves.isSpringReady) {
        startSpringJump(dt);
    } else if (input.isJumpTouch && !courier.isJump && courier.isAir == 0) {
        startNormalJump(dt);
    }
    // Must stay after the jump decision. A tap that began and ended between two frames keeps its
    // wish until here; letting go of it earlier would lose the jump.
    noteJumpWishSeen();
    checkPlayer();
    stepWorld();
    runParticle();
    checkStageMusic();
    notePracticeCheckpoint();
}

void gameRun::stepWorld() {
    // The step is a constant and not the frame's dt, so the physics depends on the number of
    // frames played and not on how long they took. Replays and practice catch-ups rely on this.
    physics.world->Step(kWorldStep, kVelocityIterations, kPositionIterations);
}

void gameRun::checkStageMusic() {
    if (courier.pcPos.x > kMusicCheckX) ++clocks.bgmCheckFrames;
    // The counter grows by one at a time, so it cannot skip the compared value. It then starts
    // over from 0, and isBgmStarted keeps later rounds from starting the music again.
    if (clocks.bgmCheckFrames != kMusicCheckFrames) return;
    if (!clocks.isBgmStarted && NOWSTG < kStageCount) startStageMusic();
    clocks.bgmCheckFrames = 0;
}

void gameRun::startStageMusic() {
    if (MUSIC == 1 && NOWSTG >= 0) {
        // Two neighbouring stages share a track: indices 6 and 7 both give entry 3. The caller has
        // checked the upper bound of NOWSTG, the condition above checks the lower one.
        engine::AudioEngine::getInstance()->playBackgroundMusic(kStageMusic[NOWSTG / 2], false);
    }
    // Set even when the music is turned off, so that checkStageMusic does not keep trying.
    clocks.isBgmStarted = true;
    isSoundInGame = true;
}

// Moves the camera by at most one step a frame. Taking the smaller of gap and step makes it land
// exactly on the target: with 3 left and a step of 5 it moves 3, where a full step would overshoot
// and swing back and forth.
void gameRun::easeCameraY() {
    float y = view.gameLayer->getPositionY();
    const float gap = std::fabs(y - camera.cameraTargetY);
    if (y > camera.cameraTargetY) {
        y -= std::min(gap, kCameraDownStep);
    } else if (y < camera.cameraTargetY) {
        y += std::min(gap, kCameraUpStep);
    }
    view.gameLayer->setPositionY(y);
    // The background gets the same height as the game layer, or the two would drift apart
    // vertically.
    view.backBatch->setPositionY(y);
}

// --- The end of the run scene --------------------------------------------------------------------------

gameRun::~gameRun() {
    endAttemptRecord(AttemptEnd::Kind::Left, courier.pcPos.x);
    saveStageStats();  // a death whose curtain had not closed yet
    engine::NotificationCenter::getInstance()->removeObserver(this, notify::kResult);
    engine::NotificationCenter::getInstance()->removeObserver(this, engine::Director::kEventFocusLost);
    // The null checks here and below are for a run whose init failed before the arrays or the
    // world were made.
    if (jumpGuide.guides) {
        for (engine::Ref* item : *jumpGuide.guides) {
            const auto* guide = static_cast<const objBox*>(item);
            if (guide->sprite) guide->sprite->removeFromParentAndCleanup(true);
        }
    }
    jumpGuide.guides.reset();
    pictures.smallJumpFrames.reset();
    pictures.smallJumpAniFrames.reset();
    pictures.jumpUpFrames.reset();
    pictures.ob16Frames.reset();
    if (physics.boxes) {
        // Walks a copy of the list, last record first. The copy holds bare pointers, so
        // physics.boxes must stay alive until the loop is done.
        const std::vector<engine::Ref*> records = physics.boxes->items();
        for (auto it = records.rbegin(); it != records.rend(); ++it) {
            auto* record = static_cast<objBox*>(*it);
            // Kicked records are passed over here; the sprites in kickObjs are removed in a loop
            // of their own below.
            if (record->isKicked) continue;
            if (record->sprite) record->sprite->removeFromParentAndCleanup(true);
            // The body goes while the world still exists, and the record's pointer is cleared so
            // that it does not point to freed memory if something else still holds the record.
            if (record->body) physics.world->DestroyBody(record->body);
            record->body = nullptr;
            if (record->sprite2) record->sprite2->removeFromParentAndCleanup(true);
            if (record->sprite3) record->sprite3->removeFromParentAndCleanup(true);
        }
    }
    physics.boxes.reset();
    if (physics.kickObjs) {
        for (engine::Ref* item : *physics.kickObjs) {
            const auto* record = static_cast<const objBox*>(item);
            if (record->sprite) record->sprite->removeFromParentAndCleanup(true);
        }
    }
    physics.kickObjs.reset();
    if (courier.pcBox && courier.pcBox->sprite) courier.pcBox->sprite->removeFromParentAndCleanup(true);
    // Bodies belong to the world and can only be destroyed through it, so both go before
    // physics.world.reset(), which frees whatever bodies are left.
    if (physics.world) {
        if (courier.pcBox && courier.pcBox->body) physics.world->DestroyBody(courier.pcBox->body);
        if (physics.bottomBox && physics.bottomBox->body) physics.world->DestroyBody(physics.bottomBox->body);
    }
    if (courier.pcBox) courier.pcBox->body = nullptr;
    if (physics.bottomBox) physics.bottomBox->body = nullptr;
    physics.world.reset();
    // Here the sound device is closed as well. endParticle2 only stops the music, because closing
    // would stall a run still in play.
    if (MUSIC == 1) {
        engine::AudioEngine::getInstance()->stopBackgroundMusic(true);
        engine::AudioEngine::getInstance()->end();
    }
    isSoundInGame = false;
}
