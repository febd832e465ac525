/*
 * Shows the outcome of a finished stage as a timed sequence and records the clear. loadIni settles
 * the data first: the reward, then the saved progress, then the list of open stages, since saving
 * needs the reward and the list depends on the new clear. It then builds the banners and buttons
 * shrunk to nothing, and the actions started at its end bring them in: appearMenu1, then
 * appearReward and endAni2 if there is a reward, and appearButtons last. Tags link the builders
 * with these later steps, which look their nodes up again by tag.
 */
#include "ui/resultPop.h"

#include <cstdio>

#include "data/MyStages.h"
#include "data/SheetFrames.h"
#include "data/ShownText.h"
#include "data/StageSource.h"
#include "data/UtilsImage.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/CallFunc.h"
#include "engine/scene/CallFuncN.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeOut.h"
#include "engine/action/FadeTo.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "ui/MenuTouches.h"
#include "ui/Notifications.h"
#include "ui/PopupClose.h"
#include "ui/basePopLay.h"

namespace {

constexpr const char* kSheet = "end";
constexpr engine::Color4B kClear{0, 0, 0, 0};
constexpr std::uint8_t kDimOpacity = 150;

// Auto items paid for a clear, by pair of stage indices.
constexpr int kRewardByPair[kStageCount / 2] = {1, 2, 4, 5, 6, 10, 11, 12, 15, 20};

// Timings, seconds.
constexpr float kOpeningDelay = 0.1f;
constexpr float kLightFade = 0.2f;
constexpr float kDimFade = 1.0f;
constexpr float kEntrance = 0.2f;  // banners and buttons
constexpr float kRewardFrameSeconds = 0.1f;
constexpr int kRewardLoops = 4;  // 5 frames × 0.1 s × 4 = 2 s

constexpr engine::Vec2 kEntranceStart{480.0f, 180.0f};
constexpr engine::Vec2 kUpperBannerAt{492.0f, 495.5f};
constexpr engine::Vec2 kLowerBannerAt{479.0f, 389.0f};
constexpr engine::Vec2 kMainAt{277.5f, 236.0f};
constexpr engine::Vec2 kRetryAt{698.0f, 236.0f};
constexpr engine::Vec2 kContinueAt{480.0f, 116.5f};

// Growing and moving run side by side for the same 0.2 s, so a node reaches full size as it
// reaches its place.
engine::FiniteTimeAction* entranceTo(engine::Vec2 place) {
    return engine::Spawn::create(
        {engine::ScaleTo::create(kEntrance, 1.0f), engine::MoveTo::create(kEntrance, place)});
}

// Checked before a stage number indexes kRewardByPair, STGCL or stageOpen, so that a number
// outside 0 to kStageCount - 1 does not reach an array.
bool isStageIndex(int stage) {
    return stage >= 0 && stage < kStageCount;
}

}  // namespace

resultPop* resultPop::create(bool isAuto, bool isPractice) {
    engine::RefPtr<resultPop> popup = engine::adoptRef(new resultPop());
    if (!popup->loadIni(isAuto, isPractice)) return nullptr;
    return popup.handToPool();
}

resultPop::~resultPop() {
    UtilsImage::removeImageByPlist(kSheet);
    if (rewardFrames) rewardFrames->removeAllObjects();
}

int resultPop::rewardOf(int stage) {
    // Both stages of a pair earn the same, as the integer division drops the remainder: stages 6
    // and 7 both give index 3 and so 5 items.
    return isStageIndex(stage) ? kRewardByPair[stage / 2] : 0;
}

std::array<int, kStageCount> resultPop::openStages(const std::array<int, kStageCount>& cleared) {
    std::array<int, kStageCount> open{};
    for (int stage = 0; stage < kStageCount; ++stage) {
        open[stage] = UtilsImage::isStageOpen(cleared, stage) ? 1 : 0;
    }
    return open;
}

bool resultPop::loadIni(bool isAuto, bool isPractice) {
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    if (!initWithColor(kClear, screen.width, screen.height)) return false;
    UtilsImage::loadImageByPlist(kSheet);
    // A given stage (shared, or the editor's) takes the place of a stage but earns none of its progress.
    const bool isGiven = stageSource::current() != nullptr;
    // Any one of the three conditions makes the reward 0, which also sends appearMenu1 straight to
    // the buttons. This has to come before markStageCleared, which saves the value.
    rewardCount = isAuto || isPractice || isGiven ? 0 : rewardOf(NOWSTG);
    // isAuto is not asked here: a clear by auto-play still marks the stage, only with a reward of
    // 0.
    if (!isPractice && !isGiven) markStageCleared();
    if (!isPractice && isGiven) myStages::noteCleared(*stageSource::current());
    // Taken after the clear is marked, so a stage that this very clear opens counts as open when
    // Continue is pressed.
    stageOpen = openStages(STGCL);

    buildLight();
    rewardFrames = sheetFrames("ani_ui_ed_rw2_%d.png", 0, 4);
    buildPanel();

    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kOpeningDelay), engine::CallFunc::create([this] { fadeOutLight(); })}));
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kOpeningDelay), engine::CallFunc::create([this] { appearMenu1(); })}));
    return true;
}

// Saved at once, before anything is shown, so a clear is never lost; its reward is saved with it as
// still to pay, so a game ended before the reward is shown pays it at the next start.
void resultPop::markStageCleared() {
    // An index outside the stages marks nothing, and its reward is 0 as well, but the save still
    // takes place.
    if (isStageIndex(NOWSTG)) STGCL[NOWSTG] = 1;
    UtilsImage::saveClear(rewardCount);
}

void resultPop::buildLight() {
    engine::Sprite* light = engine::Sprite::createWithSpriteFrameName("img_ui_ed_ef0.png");
    light->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    light->setPosition(0.0f, 0.0f);
    light->setScale(2.0f);
    addChild(light, 0, kTagLight);
}

// The banners and buttons all start at kEntranceStart with scale 0, so entranceTo can make them
// grow out of one point. The banners belong to resultPanel and the buttons to resultMenu, and
// later lookups by tag have to ask the right parent.
void resultPop::buildPanel() {
    resultMenu = engine::Menu::create();
    resultMenu->setPosition(0.0f, 0.0f);
    putMenuOnTop(resultMenu);
    resultPanel = engine::LayerColor::create(kClear);
    addChild(resultPanel);

    for (auto [frame, tag] :
         {std::pair{"img_ui_ed0.png", kTagUpperBanner}, std::pair{"img_ui_ed1.png", kTagLowerBanner}}) {
        engine::Sprite* banner = engine::Sprite::createWithSpriteFrameName(frame);
        banner->setPosition(kEntranceStart);
        banner->setScale(0.0f);
        resultPanel->addChild(banner, 0, tag);
    }
    buildItem("img_ui_ed_bt2_0.png", "img_ui_ed_bt2_1.png", kTagMainItem, &resultPop::clickMain);
    buildItem("img_ui_ed_bt1_0.png", "img_ui_ed_bt1_1.png", kTagRetryItem, &resultPop::clickRetry);
    engine::Node* next =
        buildItem("img_ui_ed_bt0_0.png", "img_ui_ed_bt0_1.png", kTagContinueItem, &resultPop::clickContinue);
    static_cast<engine::MenuItemSprite*>(next)->setEnabled(false);
    resultPanel->addChild(resultMenu);
}

// The pressed picture also stands for the disabled state.
engine::Node* resultPop::buildItem(const char* normal, const char* pressed, int tag,
                                   void (resultPop::*handler)(engine::Ref*)) {
    engine::MenuItemSprite* item = engine::MenuItemSprite::createWithFrameNames(
        normal, pressed, pressed, [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
    item->setPosition(kEntranceStart);
    item->setScale(0.0f);
    item->setVisible(false);
    resultMenu->addChild(item, 0, tag);
    return item;
}

// --- The opening -------------------------------------------------------------------------------------

void resultPop::fadeOutLight() {
    if (engine::Node* light = getChildByTag(kTagLight)) light->runAction(engine::FadeOut::create(kLightFade));
}

// There are two routes to the buttons. With a reward, the lower banner must arrive first, then the
// reward plays and endAni2 calls appearButtons; without one, the buttons set off together with the
// banner.
void resultPop::appearMenu1() {
    runAction(engine::FadeTo::create(kDimFade, kDimOpacity));
    resultPanel->getChildByTag(kTagUpperBanner)->runAction(entranceTo(kUpperBannerAt));
    engine::Node* lower = resultPanel->getChildByTag(kTagLowerBanner);
    if (rewardCount > 0) {
        lower->runAction(engine::Sequence::create(
            {entranceTo(kLowerBannerAt), engine::CallFunc::create([this] { appearReward(); })}));
    } else {
        lower->runAction(entranceTo(kLowerBannerAt));
        appearButtons();
    }
}

// The reward is paid when it is shown, not when a button is pressed.
void resultPop::appearReward() {
    addRewardSprite("img_ui_ed_rw0.png", engine::Vec2(0.5f, 0.0f), engine::Vec2(480.0f, 136.0f), 100,
                    kTagRewardBanner);
    // The number is drawn as two digit pictures. A reward of 15 gives tens 1 and units 5; a reward
    // of 4 gives tens 0 and units 4, shown as 04. The % 10 on the tens keeps them to a single
    // digit.
    const int tens = rewardCount >= 10 ? (rewardCount / 10) % 10 : 0;
    const int units = rewardCount % 10;
    // textBuffer is reused for the units below, so the tens sprite has to be created before the
    // name is overwritten.
    std::snprintf(textBuffer, sizeof textBuffer, "img_ui_ed_rwn%d.png", tens);
    addRewardSprite(textBuffer, engine::Vec2(0.0f, 0.0f), engine::Vec2(720.0f, 186.0f), 101, kTagRewardTens);
    std::snprintf(textBuffer, sizeof textBuffer, "img_ui_ed_rwn%d.png", units);
    addRewardSprite(textBuffer, engine::Vec2(0.0f, 0.0f), engine::Vec2(753.0f, 186.0f), 101, kTagRewardUnits);
    addRewardSprite("ani_ui_ed_rw2_0.png", engine::Vec2(0.0f, 0.0f), engine::Vec2(175.0f, 194.0f), 102,
                    kTagRewardAnimation);
    resultPanel->getChildByTag(kTagRewardAnimation)
        ->runAction(engine::Sequence::create({
            engine::Animate::create(
                engine::Animation::createWithFrames(rewardFrames.get(), kRewardFrameSeconds, kRewardLoops)),
            engine::CallFuncN::create([this](engine::Node* node) { endAni2(node); }),
        }));

    UtilsImage::payReward(rewardCount);
}

void resultPop::addRewardSprite(const char* frameName, engine::Vec2 anchor, engine::Vec2 position, int z,
                                int tag) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    resultPanel->addChild(sprite, z, tag);
}

// node is the animated sprite itself, handed over by CallFuncN. The digits and the reward banner
// go with it, which clears the space before the buttons come in.
void resultPop::endAni2(engine::Node* node) {
    node->removeFromParentAndCleanup(true);
    for (int tag : {kTagRewardTens, kTagRewardUnits, kTagRewardBanner})
        resultPanel->removeChildByTag(tag, true);
    appearButtons();
}

void resultPop::appearButtons() {
    const struct {
        int tag;
        engine::Vec2 place;
    } items[] = {{kTagMainItem, kMainAt}, {kTagRetryItem, kRetryAt}, {kTagContinueItem, kContinueAt}};
    for (const auto& entry : items) {
        engine::Node* item = resultMenu->getChildByTag(entry.tag);
        item->setVisible(true);
        item->runAction(entranceTo(entry.place));
    }
    auto* next = static_cast<engine::MenuItemSprite*>(resultMenu->getChildByTag(kTagContinueItem));
    // A next stage that is still locked also enables the button; clickContinue then decides
    // between going on and the lock message.
    next->setEnabled(hasNextStage());
    if (hasNextStage()) resultMenu->setFocusedItem(next);  // the keys start on Continue
}

bool resultPop::hasNextStage() const {
    // A given stage has no successor, and neither has the last index, kStageCount - 1.
    return !stageSource::current() && isStageIndex(NOWSTG) && isStageIndex(NOWSTG + 1);
}

// --- The buttons -------------------------------------------------------------------------------------

void resultPop::clickMain(engine::Ref* /*sender*/) {
    closePopupWithResult(this, notify::kResultMain);
}

void resultPop::clickRetry(engine::Ref* /*sender*/) {
    closePopupWithResult(this, notify::kResultRetry);
}

// On the last stage there is nothing to continue to, whoever calls.
void resultPop::clickContinue(engine::Ref* /*sender*/) {
    if (!hasNextStage()) return;
    // hasNextStage has already proved that NOWSTG + 1 is a valid index.
    if (stageOpen[NOWSTG + 1] == 1) {
        closePopupWithResult(this, notify::kResultContinue);
    } else {
        showLockMessage();
    }
}

void resultPop::showLockMessage() {
    detachMenuTouches(resultMenu);
    // Rounds down to the first stage of the pair: for NOWSTG 3 this is 3 - 1 = 2, and the message
    // gets the numbers 3, 4, 5 and 6.
    const int pairStart = NOWSTG - NOWSTG % 2;  // 1-based: pairStart + 1 and + 2, then + 3 and + 4
    basePopLay* message = basePopLay::create(
        tr("popup.stageLocked", {pairStart + 1, pairStart + 2, pairStart + 3, pairStart + 4}),
        basePopLay::kMessageWidth, basePopLay::kMessageHeight);
    if (!message) return;
    message->openOn(
        this, {basePopLay::makeItem(message->btn3Normal.get(), message->btn3Pressed.get(), message->btn3Pos,
                                    [this](engine::Ref* sender) { clickMain(sender); })});
}
