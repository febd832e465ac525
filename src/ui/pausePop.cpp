/*
 * Builds a dimmed layer the size of the window with a panel and a single menu on it, and turns
 * each press into either a result or a nested settings screen. create runs loadIni once, which
 * loads the picture sheet before it asks for a frame from it and then gathers the buttons in
 * pauseMenu. The four result handlers end the popup through closePopupWithResult, while
 * clickSettings keeps it alive and borrows pauseMenu's enabled state and the background music
 * until the settings screen reports that it has closed.
 */
#include "ui/pausePop.h"

#include "data/GameGlobals.h"
#include "data/ShownText.h"
#include "data/UtilsImage.h"
#include "engine/base/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/service/AudioEngine.h"
#include "ui/MenuTouches.h"
#include "ui/Notifications.h"
#include "ui/PopupClose.h"
#include "ui/PracticeSwitch.h"
#include "ui/TextButton.h"
#include "ui/settingsPop.h"

namespace {

constexpr engine::Color4B kDim{0, 0, 0, 150};
constexpr const char* kSheet = "opt";
const engine::Vec2 kPracticeSwitchCorner(395.0f, 205.0f);
// In the panel, right of its pause mark.
constexpr engine::Vec2 kSettingsButtonCentre{668.0f, 474.0f};
constexpr int kSettingsZ = 10;

// The anchor is moved to the lower left, so corner is where the picture's lower left corner lands,
// not its centre.
engine::MenuItemSprite* button(const char* normal, const char* pressed, engine::Vec2 corner,
                               engine::MenuItemSprite::Callback callback) {
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::createWithFrameNames(normal, pressed, "", std::move(callback));
    item->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    item->setPosition(corner);
    return item;
}

}  // namespace

pausePop* pausePop::create(bool isPractice) {
    // The RefPtr owns the new popup until handToPool, so the early return after a failed loadIni
    // releases it.
    engine::RefPtr<pausePop> popup = engine::adoptRef(new pausePop());
    if (!popup->loadIni(isPractice)) return nullptr;
    return popup.handToPool();
}

pausePop::~pausePop() {
    UtilsImage::removeImageByPlist(kSheet);
}

bool pausePop::loadIni(bool isPractice) {
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    if (!initWithColor(kDim, screen.width, screen.height)) return false;
    UtilsImage::loadImageByPlist(kSheet);

    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("img_ui_pause0_0.png");
    panel->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    panel->setPosition(200.0f, 268.0f);
    addChild(panel);

    // Kept in a variable because the menu needs it again below as its back item and first focus.
    engine::MenuItemSprite* resume =
        button("img_ui_pause_bt2_0.png", "img_ui_pause_bt2_1.png", engine::Vec2(283.0f, 57.0f),
               [this](engine::Ref* sender) { clickResume(sender); });
    pauseMenu = engine::Menu::createWithItems({
        button("img_ui_pause_bt1_0.png", "img_ui_pause_bt1_1.png", engine::Vec2(167.0f, 195.0f),
               [this](engine::Ref* sender) { clickMain(sender); }),
        button("img_ui_pause_bt0_0.png", "img_ui_pause_bt0_1.png", engine::Vec2(562.0f, 195.0f),
               [this](engine::Ref* sender) { clickRetry(sender); }),
        resume,
    });
    engine::MenuItemSprite* practice =
        PracticeSwitch::create(isPractice, [this](engine::Ref* sender) { clickPractice(sender); });
    practice->setPosition(kPracticeSwitchCorner);
    pauseMenu->addChild(practice);
    engine::MenuItemSprite* settings = TextButton::create(
        tr("settings.title"), kSettingsButton, [this](engine::Ref* sender) { clickSettings(sender); });
    settings->setPosition(kSettingsButtonCentre);
    pauseMenu->addChild(settings);
    // Back resumes, and a key press straight after the pause resumes too.
    pauseMenu->setBackItem(resume);
    pauseMenu->setFocusedItem(resume);

    // Invisible itself; its content size lays out the count at the top right of the screen.
    engine::Sprite* holder = engine::Sprite::createWithSpriteFrameName("img_ui_scoreback.png");
    holder->setOpacity(0);
    holder->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
    holder->setPosition(850.0f, 579.0f);
    addChild(holder, 0, kTagCountHolder);
    UtilsImage::addAutoCnt(holder, CATO);

    // With the menu at the origin, the item positions above are also positions in the popup.
    pauseMenu->setPosition(0.0f, 0.0f);
    putMenuOnTop(pauseMenu);
    addChild(pauseMenu);
    return true;
}

void pausePop::clickMain(engine::Ref* /*sender*/) {
    closePopupWithResult(this, notify::kPauseMain);
}

void pausePop::clickRetry(engine::Ref* /*sender*/) {
    closePopupWithResult(this, notify::kPauseRetry);
}

void pausePop::clickResume(engine::Ref* /*sender*/) {
    closePopupWithResult(this, notify::kPauseResume);
}

void pausePop::clickPractice(engine::Ref* /*sender*/) {
    closePopupWithResult(this, notify::kPausePractice);
}

void pausePop::clickSettings(engine::Ref* /*sender*/) {
    // The callback runs once the settings screen has removed itself. MUSIC is read again there, as
    // the player may have switched it in the meantime, and music that is on goes back to being
    // paused.
    settingsPop* settings = settingsPop::create("", [this] {
        pauseMenu->setEnabled(true);
        if (MUSIC == 1) engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    });
    // Leaving before the menu is disabled keeps the popup usable when no settings screen could be
    // made, since only that screen's callback enables the menu again.
    if (!settings) return;
    pauseMenu->setEnabled(false);
    if (MUSIC == 1) engine::AudioEngine::getInstance()->resumeBackgroundMusic();
    addChild(settings, kSettingsZ);
}
