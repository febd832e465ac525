#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "data/StageStats.h"
#include "data/objBox.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "mechanics/CourierState.h"
#include "run/AttemptRecord.h"
#include "run/AutoPlayState.h"
#include "run/CameraState.h"
#include "run/DeathState.h"
#include "run/FinishState.h"
#include "run/InputQueues.h"
#include "run/JumpGuideState.h"
#include "run/MoveState.h"
#include "run/PhysicsWorld.h"
#include "run/Practice.h"
#include "run/RunClocks.h"
#include "run/RunPictures.h"
#include "run/RunStatus.h"
#include "run/RunView.h"
#include "run/TalkState.h"

namespace engine {
class FiniteTimeAction;
class Node;
class Ref;
class Scene;
class Sprite;
class SpriteFrame;
}  // namespace engine

// The gameplay layer: it builds the run's scene graph and Box2D world, reads the stage, and drives the
// attempt from its frame update. The run's concerns live in one source file each under run/; the state
// those files share is grouped by concern at the end of the public part, one struct a concern, so that
// `run.death.isDie` says whose the flag is.
//
// World units are 10 design pixels, y grows downward; a world point (x, y) is drawn at
// (10·x, 640 − 10·y) inside `gameLayer`.
//
// The state is public: the popups' answers, the desktop program's state dump and the game tests read
// it directly, as the other run files do.
class gameRun : public engine::Layer {
public:
    // --- Scene factories and set-up (run/RunAssembly.cpp) ---------------------------------------
    static engine::Scene* scene();
    static gameRun* create();
    ~gameRun() override;
    bool init() override;
    // Builds the world, the courier's body and sprites, and the stage.
    void createWorld();
    // Resets the state of one attempt; at the set-up and at every restart and stage change.
    void iniVariable();
    // The stage number of the label, one digit sprite or two (the second a child of the first); at the
    // set-up and at every stage change.
    void placeStageNumber(int number);

    // --- Frame loop (run/RunAssembly.cpp) -------------------------------------------------------
    void update(float dt) override;
    // One world step of the run: 0.017 s, 8 velocity and 2 position iterations.
    void stepWorld();
    // Moves gameLayer's and backBatch's y toward cameraTargetY (5 px down, 10 px up per frame at most).
    void easeCameraY();

    // --- The contact walk (run/ContactWalk.cpp) -------------------------------------------------
    // Classifies the courier's contacts as landing, fatal or harmless (sets pcBox->isHit on a fatal one).
    // The first fatal contact or landing in `contacts` decides; a hazard kills in any place of the list.
    void walkContacts();
    void walkContacts(const std::vector<b2Contact*>& contacts);
    // The courier body's contacts in Box2D's order.
    std::vector<b2Contact*> courierContacts() const;

    // --- Courier movement, jumps and the jump guide (run/CourierMovement.cpp) -------------------
    void checkPlayer();
    void startNormalJump(float dt);
    void startSpringJump(float dt);
    // Compares the take-off with the next guide and picks jumpTiming (normal jumps only).
    void gradeJump();
    void changeBodyWith(bool slide, bool record);
    // Exchanges the courier's frames for the look of dieCount.
    void changePCAnimation();
    void createGuideArray(float x, float y);
    void popNextJumpArea();
    void checkGuide();
    // Hides the mark of the guide whose x lies within 0.4 of `area` (with a little slack for rounding).
    void guideUpAni(float area);
    // Puts the current courier sprite and the two others at one point (pixels).
    void placeCourierSprites(float px, float py);

    // --- Touch and key input (run/RunInput.cpp) -------------------------------------------------
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    bool takesSideBarTouches() const override;
    void onTouchEnded(const engine::Touch& touch) override;
    void registerWithTouchDispatcher() override;
    void keyBackClicked() override;
    void clickKick();
    void kickEnd();
    // The kick button drawn pressed or at rest.
    void showKickButton(bool pressed);
    // The jump wish ends (its touch is lifted): the jump button back at rest.
    void releaseJumpWish();
    // Called by the frame loop once it has acted on the jump wish of this frame.
    void noteJumpWishSeen();

    // --- Obstacle construction (run/ObstacleBuild.cpp) ------------------------------------------
    void makeBoxes(int stageNumber);
    void createBox(int type, int kind, float x, float y, float width, float height, int param, int param2);
    void createBoxObj(int kind, float x, float y, float width, float height, int param, int param2);
    void createKobj(int type, float x, float y, float width, float height, int param);
    void createAutoJump(float x, float y, float width, float height);
    void createJumpBox(float x, float y, float width, float height);
    void createBotSting(float x, float y, float width, float height);
    void createBottom();
    void addObjectToBach();
    void makeArrow(const objBox& trap);
    void checkDoor(const objBox* switchRecord);
    void endArrowEf(engine::Node* node);
    // Builders' pieces: a plain object, its picture, or the rectangle drawn when it has none.
    void createPlainObject(int type, int kind, float x, float y, float width, float height, int param);
    engine::Sprite* addPlainObjectSprite(const objBox& record);
    void addPlainObjectRectangle(objBox& record);

    // --- Obstacle contact, kicking and sliding (run/ObstacleContact.cpp) ------------------------
    void checkBox();
    void checkKobj();
    void kickedBox(engine::Sprite* sprite, float kickDistance);
    void kickedKBOX(objBox& record);
    void kickedKBOX2(const objBox& record);
    void kickedKBOX3(const objBox& record);
    void kickedKBOX4(const objBox& record);
    void makePerfectKickAni(float kickDistance);
    void makePerfectSlidAni(bool perfect);
    void checkSlidArea();
    void startKickAni();
    void makeAutoJumpAni(const objBox* pad);
    void makeJumpAction(const objBox* jumpBox);
    // Contact pieces: one record of each pass, the death by a kickable object, a kick's flash (at a
    // pixel point of the courier batch) and the raised boxes of the switches.
    void checkBoxRecord(objBox& record, float behind);
    void moveDoor(objBox& door);
    void movePlatform(objBox& platform);
    // False when the kickable pass ends here (the courier died).
    bool checkKobjRecord(objBox& record);
    void dieOnKickable();
    engine::Sprite* addKickFlash(engine::Vec2 at);
    void playSwitchFrames(const objBox& record);

    // --- Auto-play (run/AutoPlay.cpp) -----------------------------------------------------------
    void clickAuto(engine::Ref* sender);
    void checkAuto();
    void checkAutoKick();
    void checkAutoSlid();
    void checkAutoSlidUp();
    // The notice near the place of failure, at the end of the courier's update.
    void checkAutoNearEnd();
    // Fills the count panel (tag 803) with CATO.
    void refreshAutoCountPanel();

    // --- Death and restart (run/DeathRestart.cpp) -----------------------------------------------
    void gameEndParticle(float x, float y, bool isHazard);
    // The frame loop's step while isDie is set.
    void dyingStep();
    void die1EndParticle(engine::Node* node);
    void die2EndParticle(engine::Node* node);
    void endDieBox();
    void RestartOK();
    void iniRestart();
    void endRestart();
    void tracePackage();
    // The failure marker and the start of the package chase, at the end of the courier's update.
    void checkDeadMarker();
    // The fallen courier has come to rest (`dying` is the node tagged 1102).
    void settleDeadCourier(engine::Node* dying);
    // The flying package drops to `target` (pixels), then after `pauseSeconds` the curtain.
    void dropPackage(engine::Vec2 target, float pauseSeconds);
    void turnHazardsToSensors();
    // Shared with the stage set-up: the buttons' rest pictures, the auto offer after a death, the
    // removal of every guide, obstacle and kickable object of the stage, and the ground at its start.
    void putButtonsAtRest();
    void offerAutoPlay();
    void clearStageObjects();
    void resetStageScenery();

    // --- Practice (run/Practice.cpp) --------------------------------------------------------------
    // At the set-up: practice or not, and the checkpoint to go back to (nextPracticeStart).
    void takePracticeStart();
    void onEnter() override;
    // At the top of every frame; false while the countdown after going back holds the run.
    bool advancePracticeFrame();
    void startCatchUp();
    void tickCountdown();
    void notePracticeTouch(engine::TouchPhase phase, const engine::Touch& touch);
    bool isStandingStill() const;
    void notePracticeCheckpoint();
    void placeCheckpointFlag(float x, float y);
    // A practice death: the stage afresh, caught up to the last checkpoint passed.
    void goBackToCheckpoint();
    // Practice on or off (the pause popup's switch): the stage again from its start.
    void switchPractice();
    void leaveForNextRun();
    PracticeState practice;

    // --- The stage's stats (run/StageStatsRecording.cpp) --------------------------------------------
    // An attempt starts (an open one ends first, as left); it ends, counted, and written at once
    // unless it is a death (written by saveStageStats once the curtain has closed).
    void startAttemptRecord();
    void endAttemptRecord(AttemptEnd::Kind kind, float x);
    void saveStageStats();
    AttemptRecord attemptRecord;

    // --- Effects and background (run/RunEffects.cpp) --------------------------------------------
    void drawBack();
    void iniRunParticle();
    void checkBottomSprite();
    void runParticle();
    void addRunParticle(float px, float py);
    void upParticle();
    void downParticle();
    void runParticleEnd(engine::Node* node);
    void endParticle(engine::Node* node);
    void endParticle2(engine::Node* node);

    // --- Talk boxes (run/TalkBoxes.cpp) ---------------------------------------------------------
    void visiblePcTalkBox(int type);
    void invisiblePCTalk();
    void disVisiblePCTalk();
    void disVisibleEvilTalk();
    void visibleConcepTalkBox();
    void nextAndRmConcept(engine::Node* box, int remaining);
    void nextConceptPC(int line);
    void nextConceptEvil(int line);
    // The concept-talk counter, at the end of the courier's update.
    void checkConceptTalk();
    // One concept line in `box`; at its end nextAndRmConcept(box, line).
    void showConceptLine(engine::Sprite* box, int labelTag, int line);

    // --- Stage end, pause and popup answers (run/StageEnd.cpp) ----------------------------------
    void createFinishBox();
    // The finish line was crossed; false when the rest of this frame's courier update is skipped.
    bool startFinishing();
    // Replaces the courier's update while isFinishing.
    void finishWalk();
    void finishKickEnding();
    void kickEndFinish();
    void finishEnding();
    void doResultNotify(engine::Ref* object);
    void iniNext(int stage);
    void clickPause(engine::Ref* sender);
    // Whether a touch on the pause corner would pause now.
    bool canPauseByTouch() const {
        return !death.isRestartLocked && !finish.isFinishing && !status.isPaused && !death.isDie &&
               !death.isRestartReady;
    }
    // The window lost the focus: the run pauses as the pause key would have it, and stays paused.
    void pauseOnFocusLoss();
    // The stage file of `stageNumber` could not be read (makeBoxes, from the loader's report): the run
    // freezes under a message naming the stage, whose button leads back to the title screen.
    void showStageFileError(int stageNumber);
    // Stage end pieces.
    void startFinalKick();
    // Back to the title screen: music off, the run frozen, every touch handler dropped.
    void leaveForTitle();
    // The pause and auto items answer touches again, and the run goes on.
    void resumeRunMenu();

    // --- State, by concern (each struct in its own header under run/) -----------------------------
    CourierState courier{.pcPos = {-5.2f, 51.235f}};
    RunStatus status;
    TalkState talk;
    CameraState camera;
    JumpGuideState jumpGuide;
    MoveState moves;
    RunClocks clocks;
    DeathState death;
    FinishState finish;
    InputQueues input;
    AutoPlayState autoPlay;
    RunPictures pictures;
    RunView view;
    PhysicsWorld physics;

private:
    gameRun() = default;

    // Set-up pieces, in the order the scene is built.
    void buildLayers();
    void buildAutoIndicator();
    void buildMenu();
    void buildAutoCountPanel();
    void buildButtons();
    void buildStageLabel();
    // The title and author of a given stage (run/GivenStageBanner.cpp); nothing for a stage file.
    void buildGivenStageBanner();
    void buildTalkBoxes();
    void createCourierBody();
    void createCourierSprites();
    void fillCourierFrames();
    engine::SpriteFrame* courierFrame(const char* stem, int look, int frameNumber) const;
    void removeDeathNodes();
    // The recordings of the attempt that ended become the replay lists.
    void prepareReplayLists();

    // Contact walk pieces.
    enum class ContactKind { Harmless, Hazard, Fatal, Landing };
    ContactKind classifyContact(b2Contact* contact, objBox*& other) const;
    ContactKind hazardOrHarmless(b2Contact* contact, objBox*& other) const;
    void land(const objBox& floor);
    bool isAutoImmune() const;

    // Frame loop pieces.
    void checkStageMusic();
    void startStageMusic();

    // Courier pieces.
    void takeOff(float dt);
    float jumpHeight(float& angle) const;
    void moveCamera();
    void moveGround();

    // Input pieces.
    void startRun();
    // Shows the kick picture alone playing the kick's frames, then `afterFrames` (also the final kick).
    void playKickFrames(std::vector<engine::FiniteTimeAction*> afterFrames);
    void endAutoPlay();
    void standUp();
};
