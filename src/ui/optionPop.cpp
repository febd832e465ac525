/*
 * Dims the screen and puts up a panel with music, sound, settings and back buttons. The switches
 * are the globals MUSIC and SOUND: a click changes one, sets the mark over its button to match and
 * saves. The settings screen opens as a child of the popup, whose menu is disabled until that
 * screen calls back. Going back removes the popup first and posts the notification second.
 */
#include "ui/optionPop.h"

#include "data/GameGlobals.h"
#include "data/ShownText.h"
#include "data/UtilsImage.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/service/AudioEngine.h"
#include "engine/service/NotificationCenter.h"
#include "ui/MenuTouches.h"
#include "ui/Notifications.h"
#include "ui/TextButton.h"
#include "ui/settingsPop.h"

namespace {

constexpr engine::Color4B kDim{0, 0, 0, 150};
constexpr const char* kSheet = "opt";
constexpr const char* kTitleMusic = "snd/bgm_ez_aa.mp3";
constexpr engine::Vec2 kMusicButtonAt{228.0f, 160.0f};  // bottom-left corners
// The settings button is 140 wide about x 479, so it spans 409 to 549 and ends 8 short of the
// sound button's left edge.
constexpr engine::Vec2 kSoundButtonAt{557.0f, 160.0f};
// Between the music and sound buttons, on their level: the way to the settings screen.
constexpr engine::Vec2 kSettingsButtonCentre{479.0f, 222.0f};
// Above the panel, menu and marks, which are added without a z of their own.
constexpr int kSettingsZ = 10;

engine::MenuItemSprite* button(const char* normal, const char* pressed, engine::Vec2 position,
                               engine::Vec2 anchor, engine::MenuItemSprite::Callback callback) {
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::createWithFrameNames(normal, pressed, "", std::move(callback));
    item->setAnchorPoint(anchor);
    item->setPosition(position);
    return item;
}

// Anchored at the bottom left like the music and sound buttons, so the same position constant lays
// the mark exactly over its button.
engine::Sprite* offMark(engine::Vec2 position) {
    engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("img_ui_op_bt2_0.png");
    mark->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    mark->setPosition(position);
    return mark;
}

}  // namespace

// Returns null when loadIni() fails, and the RefPtr then drops the unfinished popup. On success
// the pool takes over the reference, so the caller has to add the popup to a parent to keep it.
optionPop* optionPop::create() {
    engine::RefPtr<optionPop> popup = engine::adoptRef(new optionPop());
    if (!popup->loadIni()) return nullptr;
    return popup.handToPool();
}

// The sheet goes with the object, not with its removal from the screen: while someone still holds
// the popup, its frames stay loaded.
optionPop::~optionPop() {
    UtilsImage::removeImageByPlist(kSheet);
}

bool optionPop::loadIni() {
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    if (!initWithColor(kDim, screen.width, screen.height)) return false;
    // Has to come before the first sprite or button, since they look their frames up by name in
    // this sheet.
    UtilsImage::loadImageByPlist(kSheet);

    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("img_ui_op0.png");
    panel->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    panel->setPosition(227.0f, 293.0f);
    addChild(panel);

    const engine::Vec2 corner(0.0f, 0.0f);
    engine::MenuItemSprite* back =
        button("img_ui_op_bt3_0.png", "img_ui_op_bt3_1.png", engine::Vec2(480.0f, 103.0f),
               engine::Vec2(0.5f, 0.5f), [this](engine::Ref* sender) { clickBack(sender); });
    optMenu = engine::Menu::createWithItems({
        button("img_ui_op_bt0_0.png", "img_ui_op_bt0_1.png", kMusicButtonAt, corner,
               [this](engine::Ref* sender) { clickMusic(sender); }),
        button("img_ui_op_bt1_0.png", "img_ui_op_bt1_1.png", kSoundButtonAt, corner,
               [this](engine::Ref* sender) { clickSound(sender); }),
        back,
        TextButton::create(tr("settings.title"), optionPop::kSettingsButton,
                           [this](engine::Ref* sender) { clickSettings(sender); }),
    });
    // Relies on the settings button being the last item in the list above; an item added after it
    // would be moved here instead. TextButton anchors its items at the centre, hence a centre
    // point and not a corner.
    optMenu->getChildren().back()->setPosition(kSettingsButtonCentre);
    optMenu->setBackItem(back);
    optMenu->setAnchorPoint(corner);
    optMenu->setPosition(0.0f, 0.0f);
    putMenuOnTop(optMenu);
    addChild(optMenu);

    // After the menu, so they are drawn over the buttons.
    soundOffMark = offMark(kSoundButtonAt);
    musicOffMark = offMark(kMusicButtonAt);
    addChild(soundOffMark);
    addChild(musicOffMark);
    // Needs both marks to exist, so it comes last; it sets how they look on opening.
    showMarks();
    return true;
}

void optionPop::showMarks() {
    musicOffMark->setVisible(MUSIC != 1);
    soundOffMark->setVisible(SOUND != 1);
}

void optionPop::clickSettings(engine::Ref* /*sender*/) {
    // The callback undoes what opening does to the popup: it enables the menu again and redraws
    // the marks, as MUSIC and SOUND may have been changed on the settings screen.
    settingsPop* settings = settingsPop::create(kTitleMusic, [this] {
        optMenu->setEnabled(true);
        showMarks();
    });
    // Leaves before the menu is disabled, so the popup stays usable when the settings screen could
    // not be made.
    if (!settings) return;
    optMenu->setEnabled(false);
    addChild(settings, kSettingsZ, kTagSettings);
}

// Any value but 0 counts as on, so a stray stored value is switched off.
void optionPop::clickMusic(engine::Ref* /*sender*/) {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (MUSIC == 0) {
        MUSIC = 1;
        musicOffMark->setVisible(false);
        audio->playBackgroundMusic(kTitleMusic, true);
    } else {
        MUSIC = 0;
        musicOffMark->setVisible(true);
        audio->stopBackgroundMusic(true);
        audio->end();
    }
    // Saved after either branch, so the stored value follows each click.
    UtilsImage::saveStage();
}

// Changes just the flag, the mark and the saved value; unlike clickMusic(), it makes no call to
// the audio engine.
void optionPop::clickSound(engine::Ref* /*sender*/) {
    if (SOUND == 0) {
        SOUND = 1;
        soundOffMark->setVisible(false);
    } else {
        SOUND = 0;
        soundOffMark->setVisible(true);
    }
    UtilsImage::saveStage();
}

// The popup is gone (and with it, unless someone else holds it, the popup itself) before the title
// screen hears of it; nothing of `this` is touched after the removal.
void optionPop::clickBack(engine::Ref* /*sender*/) {
    removeFromParentAndCleanup(true);
    engine::NotificationCenter::getInstance()->postNotification(notify::kOptions);
}
