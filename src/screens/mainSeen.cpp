/*
 * Shows the grid of stage buttons and starts the stage that is picked. init loads the "chap"
 * sheet, fills stageMenu with the stage buttons, then the practice switch, the stats button and
 * the back button, and the destructor drops the sheet again. Each stage button carries its number
 * as its tag, which clickStart turns into NOWSTG, saves, and hands on together with the practice
 * choice. Stage numbers count from 1, while NOWSTG and STGCL count from 0, so the conversions by
 * one in this code have to stay in step.
 */
#include "screens/mainSeen.h"

#include <cstdio>

#include "data/GameGlobals.h"
#include "data/LanguagePictures.h"
#include "data/UtilsImage.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/service/AudioEngine.h"
#include "run/Practice.h"
#include "screens/ScreenExit.h"
#include "ui/ExitQuestion.h"
#include "ui/MenuTouches.h"
#include "ui/PracticeSwitch.h"
#include "ui/StageStatsPop.h"

namespace {

constexpr int kColumns = 5;
constexpr float kFirstCentreX = 184.5f;  // design pixels
constexpr float kColumnPitch = 148.0f;
constexpr float kFirstCentreDown = 122.5f;  // from the top of the screen
constexpr float kRowPitch = 114.0f;
constexpr float kPressedScale = 0.95f;
constexpr float kCheckOffset = 15.5f;  // the check mark's corner, from the button's centre
constexpr int kMarkZ = 100;            // marker and check marks lie over the menu
constexpr int kMenuZ = 10;
const engine::Vec2 kBackButtonCorner(362, 7);
const engine::Vec2 kPracticeSwitchCorner(772, 12);
const engine::Vec2 kStatsButtonCorner(100, 8);
constexpr const char* kClickSound = "snd/snare.wav";

engine::Sprite* chapSprite(const char* frameName) {
    return engine::Sprite::createWithSpriteFrameName(frameName);
}

void playClick() {
    if (SOUND == 1) engine::AudioEngine::getInstance()->playEffect(kClickSound);
}

}  // namespace

// The shared check takes an index from 0, hence the minus 1: stage 1 asks for index 0.
bool mainSeen::isStageOpen(int stageNumber) {
    return UtilsImage::isStageOpen(STGCL, stageNumber - 1);
}

// Fills rows from the left, top row first; y is turned over because rows are measured from the
// top. Stage 7 has row 6 / 5 = 1 and column 6 % 5 = 1, so x = 184.5 + 148 = 332.5 and y = 640 -
// (122.5 + 114) = 403.5.
engine::Vec2 mainSeen::stageButtonCentre(int stageNumber) {
    const int row = (stageNumber - 1) / kColumns;
    const int column = (stageNumber - 1) % kColumns;
    return engine::Vec2(kFirstCentreX + kColumnPitch * static_cast<float>(column),
                        640.0f - (kFirstCentreDown + kRowPitch * static_cast<float>(row)));
}

engine::Scene* mainSeen::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (mainSeen* layer = create()) scene->addChild(layer);
    return scene;
}

mainSeen* mainSeen::create() {
    engine::RefPtr<mainSeen> layer = engine::adoptRef(new mainSeen());
    if (!layer->init()) return nullptr;
    return layer.handToPool();
}

mainSeen::~mainSeen() {
    UtilsImage::removeImageByPlist("chap");
}

bool mainSeen::init() {
    if (!initWithColor(engine::Color4B{255, 255, 255, 255}, 960, 640)) return false;
    // Has to come before the first chapSprite, which looks its frame up by name.
    UtilsImage::loadImageByPlist("chap");
    setKeypadEnabled(true);
    stageMenu = engine::Menu::create();

    engine::Sprite* background = engine::Sprite::create(localImage("images/img_ui_st0.png"));
    background->setAnchorPoint(engine::Vec2(0, 0));
    background->setPosition(0, 0);
    addChild(background, 0);
    stageMarker = chapSprite("img_ui_st_select0.png");
    stageMarker->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    stageMarker->setPosition(0, 0);
    addChild(stageMarker, kMarkZ);

    bool open[kStageCount];
    for (int n = 1; n <= kStageCount; ++n) open[n - 1] = isStageOpen(n);
    for (int n = 1; n <= kStageCount; ++n) addStageButton(n, open[n - 1]);
    addPracticeSwitch();
    addStatsButton();
    addBackButton();  // the last item of the menu
    // Button positions are screen positions only while the menu itself lies at 0, 0; the marker
    // and the check marks, which are children of the layer, rely on this to line up with the
    // buttons.
    stageMenu->setPosition(0, 0);
    addChild(stageMenu, kMenuZ);

    setTouchEnabled(true);
    return true;
}

void mainSeen::addStageButton(int stageNumber, bool open) {
    char frame[40];
    // The buffer has room to spare: "img_ui_st_select20.png" takes 23 bytes with its end mark.
    // Number 0 is the marker's frame, so the stages' frames begin at 1.
    std::snprintf(frame, sizeof frame, "img_ui_st_select%d.png", stageNumber);
    engine::Sprite* pressed = chapSprite(frame);
    pressed->setScale(kPressedScale);
    // The third picture is the one for a disabled item, so setEnabled(false) below is all it takes
    // to show the lock and refuse the press.
    auto* button =
        engine::MenuItemSprite::create(chapSprite(frame), pressed, chapSprite("img_ui_st_lock.png"),
                                       [this](engine::Ref* sender) { clickStart(sender); });
    // clickStart reads the stage from this tag; it is the only link between button and stage.
    button->setTag(stageNumber);
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Vec2 centre = stageButtonCentre(stageNumber);
    button->setPosition(centre);
    if (!open) button->setEnabled(false);
    // The marker goes to the last played stage even if that is locked, but the focus goes only to
    // an open one.
    if (stageNumber == NOWSTG + 1) {
        stageMarker->setPosition(centre);
        if (open) stageMenu->setFocusedItem(button);  // the keys start on the stage played last
    }
    // The mark is a child of the layer, not of the button, so it does not shrink with the pressed
    // picture. For stage 1 its lower left corner is at 184.5 + 15.5 = 200 and 517.5 + 15.5 = 533.
    if (STGCL[stageNumber - 1] == 1) {
        engine::Sprite* check = chapSprite("img_ui_st_check.png");
        check->setAnchorPoint(engine::Vec2(0, 0));
        check->setPosition(centre.x + kCheckOffset, centre.y + kCheckOffset);
        addChild(check, kMarkZ);
    }
    stageMenu->addChild(button);
}

void mainSeen::addBackButton() {
    auto* back =
        engine::MenuItemSprite::create(chapSprite("img_ui_st_bt0_0.png"), chapSprite("img_ui_st_bt0_1.png"),
                                       [this](engine::Ref* sender) { clickMain(sender); });
    back->setAnchorPoint(engine::Vec2(0, 0));
    back->setPosition(kBackButtonCorner);
    stageMenu->addChild(back);
}

void mainSeen::addPracticeSwitch() {
    engine::MenuItemSprite* practice =
        PracticeSwitch::create(isPracticeChosen, [this](engine::Ref* sender) { clickPractice(sender); });
    practice->setPosition(kPracticeSwitchCorner);
    stageMenu->addChild(practice);
}

void mainSeen::clickPractice(engine::Ref* sender) {
    playClick();
    // The choice lives in this layer only and starts as false each time the screen is created; it
    // takes effect when clickStart copies it.
    isPracticeChosen = !isPracticeChosen;
    // The cast holds because addPracticeSwitch hands this handler to a MenuItemSprite and to no
    // other sender.
    PracticeSwitch::show(static_cast<engine::MenuItemSprite*>(sender), isPracticeChosen);
}

void mainSeen::addStatsButton() {
    engine::MenuItemSprite* stats =
        StageStatsPop::createOpenButton([this](engine::Ref* sender) { clickStats(sender); });
    stats->setPosition(kStatsButtonCorner);
    // Must stay outside the stages' tags, or a lookup by stage number could find this button.
    stats->setTag(kTagStatsButton);
    stageMenu->addChild(stats);
}

void mainSeen::clickStats(engine::Ref* /*sender*/) {
    playClick();
    detachMenuTouches(stageMenu);
    // The range is tested first, so isStageOpen never sees an index outside the list. With NOWSTG
    // 6 and stage 7 open the popup starts on 7; with NOWSTG -1, or with stage 7 still locked, it
    // starts on 1.
    const int stageNumber = NOWSTG >= 0 && NOWSTG < kStageCount && isStageOpen(NOWSTG + 1) ? NOWSTG + 1 : 1;
    if (StageStatsPop* popup =
            StageStatsPop::create(stageNumber, &mainSeen::isStageOpen, [this] { closeStats(); }))
        addChild(popup, StageStatsPop::kZOrder, StageStatsPop::kTag);
}

void mainSeen::closeStats() {
    playClick();
    // Gives back what clickStats took away; the popup, which triggers this through its callback,
    // is removed last.
    reattachMenuTouches(stageMenu);
    removeChildByTag(StageStatsPop::kTag, true);
}

bool mainSeen::onTouchBegan(const engine::Touch& /*touch*/) {
    return true;
}

// --- Leaving ----------------------------------------------------------------------------------------

void mainSeen::clickStart(engine::Ref* sender) {
    const int stageNumber = static_cast<engine::Node*>(sender)->getTag();
    // Only stage buttons may use this handler: any other item's tag would be taken for a stage
    // number.
    NOWSTG = stageNumber - 1;
    // NOWSTG must be set by now, so that the new choice is what gets saved.
    UtilsImage::saveStage();
    playClick();
    // Starts from a fresh value so that nothing set for an earlier run carries over. This is done
    // before the branch because the prologue leads into the run as well.
    nextPracticeStart() = PracticeStart{};
    nextPracticeStart().isPractice = isPracticeChosen;
    if (stageNumber == 1) {
        leaveScreen(this, &SceneRouter::openPrologue);
    } else {
        leaveScreen(this, &SceneRouter::openRun);
    }
}

void mainSeen::clickMain(engine::Ref* /*sender*/) {
    playClick();
    leaveScreen(this, &SceneRouter::openTitle);
}

// --- The exit question --------------------------------------------------------------------------------

void mainSeen::keyBackClicked() {
    exitQuestion::open(
        this, stageMenu, [this] { goExit(); }, [this] { goCancel(); });
}

void mainSeen::goExit() {
    engine::Director::getInstance()->end();
}

// Takes the same layer and menu that keyBackClicked gave to open.
void mainSeen::goCancel() {
    exitQuestion::close(this, stageMenu);
}
