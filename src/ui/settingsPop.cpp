/*
 * Shows the player's settings on two pages, general and keys, and applies changes as they are
 * made. loadIni builds both pages once around a shared settingMenu, and showPage switches by
 * hiding one list of nodes and showing the other. Most handlers copy the current settings, alter
 * one field and pass the copy to change, which hands it on and has refresh rewrite the texts; the
 * music and sound switches use the globals MUSIC and SOUND instead. Binding a key takes two steps:
 * clickBind starts a wait and takeKey ends it, with binding_ marking the action in between.
 */
#include "ui/settingsPop.h"

#include <utility>

#include "data/GameGlobals.h"
#include "data/GameSettings.h"
#include "data/ShownText.h"
#include "data/UtilsImage.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/service/AudioEngine.h"
#include "mechanics/TalkFonts.h"
#include "ui/KeyHint.h"
#include "ui/MenuTouches.h"
#include "ui/SettingsMenu.h"
#include "ui/SettingsSlider.h"
#include "ui/TextButton.h"

namespace {

using Action = engine::KeyBindings::Action;

constexpr engine::Color4B kDim{0, 0, 0, 150};
constexpr const char* kOuterPanel = "images/popup/img_popup_0.png";
constexpr const char* kInnerPanel = "images/popup/img_popup_1.png";
constexpr engine::Rect kPanelInsets{16.0f, 16.0f, 51.0f, 51.0f};
constexpr engine::Size kOuterSize{880.0f, 600.0f};
constexpr engine::Vec2 kCentre{480.0f, 320.0f};
// Spans x 60 to 900 and y 108 to 556. buildGeneralPage centres its rows in this box, so a change
// of it moves them too.
constexpr engine::Rect kInnerBox{60.0f, 108.0f, 840.0f, 448.0f};  // the rows, design coordinates
constexpr engine::Vec2 kTitleCentre{480.0f, 588.0f};
constexpr engine::Size kTitleBox{600.0f, 40.0f};
constexpr float kTitleTextSize = 30.0f;
constexpr engine::Color3B kTextColour = TextButton::kTextColour;
constexpr float kLabelLeft = 96.0f;
constexpr float kControlCentreX = 640.0f;
constexpr float kSliderCentreX = 610.0f;  // its number stands to its right
constexpr float kRowStep = 48.0f;
constexpr int kWindowRows = 2;  // full screen and scaling
// Has to equal the number of row calls in buildGeneralPage outside the window rows, two sliders
// and five buttons, or the rows no longer stand centred.
constexpr int kOtherRows = 7;
constexpr float kFirstKeyRowY = 534.0f;
// The ten actions in actionText run from y 534 down to 534 - 9 × 34 = 228, which leaves room above
// the pad row at 184.
constexpr float kKeyRowStep = 34.0f;
constexpr float kPadRowY = 184.0f;
constexpr float kConflictRowY = 136.0f;
constexpr float kLineLeft = kLabelLeft + settingsPop::kPadLabelWidth;
constexpr engine::Vec2 kBackCentre{480.0f, 62.0f};
constexpr engine::Vec2 kResetCentre{330.0f, 62.0f};
constexpr engine::Vec2 kKeysBackCentre{630.0f, 62.0f};
constexpr const char* kEffectHeard = "snd/snare.wav";  // the effects volume, heard on release
constexpr int kEscapeKey = 41;                         // SDL's scancode of Escape: gives up a wait

std::string onOff(bool isOn) {
    return isOn ? tr("settings.value.on") : tr("settings.value.off");
}

std::string scalingText(engine::ScaleMode mode) {
    switch (mode) {
        case engine::ScaleMode::Integer:
            return tr("settings.value.integer");
        case engine::ScaleMode::Stretch:
            return tr("settings.value.stretch");
        default:
            return tr("settings.value.letterbox");
    }
}

// Letterbox, integer, stretch, and round again.
engine::ScaleMode nextScaling(engine::ScaleMode mode) {
    switch (mode) {
        case engine::ScaleMode::Letterbox:
            return engine::ScaleMode::Integer;
        case engine::ScaleMode::Integer:
            return engine::ScaleMode::Stretch;
        default:
            return engine::ScaleMode::Letterbox;
    }
}

std::string keysText(const std::vector<int>& keys) {
    std::string text;
    for (int code : keys) text += (text.empty() ? "" : " / ") + KeyHint::shownKeyName(code);
    return text;
}

// Starting point for the handlers that change a setting. change takes the whole set, so the
// fullscreen field is first brought in line with the window as it is now; otherwise a change of,
// say, the language would pass on a stored flag that may no longer match.
Settings withFullscreenAsShown() {
    Settings settings = gameSettings::current();
    settings.fullscreen = gameSettings::isFullscreen();
    return settings;
}

}  // namespace

// Returns the key of a text, which the caller still has to pass through tr. The action's number is
// the index, so the list must keep the order of Action; an action added without a text would give
// a null pointer.
const char* settingsPop::actionText(Action action) {
    static constexpr const char* kTexts[engine::KeyBindings::kActionCount] = {
        shownText("settings.action.jump"),  shownText("settings.action.kick"),
        shownText("settings.action.slide"), shownText("settings.action.pause"),
        shownText("settings.action.up"),    shownText("settings.action.down"),
        shownText("settings.action.left"),  shownText("settings.action.right"),
        shownText("settings.action.press"), shownText("settings.action.back")};
    return kTexts[static_cast<std::size_t>(action)];
}

std::string settingsPop::conflictText(Action action, const engine::KeyBindings::Conflict& conflict) {
    return KeyHint::shownKeyName(conflict.keyCode) + ": " + tr(actionText(action)) + " · " +
           tr(actionText(conflict.other)) + " — " + tr("settings.line.conflict");
}

settingsPop* settingsPop::create(std::string music, std::function<void()> closed) {
    engine::RefPtr<settingsPop> popup = engine::adoptRef(new settingsPop());
    if (!popup->loadIni(std::move(music), std::move(closed))) return nullptr;
    return popup.handToPool();
}

// The order matters: the menu must exist before the page builders add to it, and both pages must
// stand before refresh and showPage, which use the buttons of either page without checking them,
// the two window buttons apart.
bool settingsPop::loadIni(std::string music, std::function<void()> closed) {
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    if (!initWithColor(kDim, screen.width, screen.height)) return false;
    music_ = std::move(music);
    closed_ = std::move(closed);
    buildPanel();
    settingMenu = SettingsMenu::create();
    settingMenu->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    settingMenu->setPosition(0.0f, 0.0f);
    buildGeneralPage();
    buildKeysPage();
    putMenuOnTop(settingMenu);
    addChild(settingMenu);
    refresh();
    showPage(Page::General);
    return true;
}

void settingsPop::buildPanel() {
    engine::NineSliceSprite* outer = engine::NineSliceSprite::create(kOuterPanel, kPanelInsets);
    outer->setPreferredSize(kOuterSize);
    outer->setPosition(kCentre);
    addChild(outer);
    engine::NineSliceSprite* inner = engine::NineSliceSprite::create(kInnerPanel, kPanelInsets);
    inner->setPreferredSize(kInnerBox.size);
    inner->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    inner->setPosition(kInnerBox.origin);
    addChild(inner);
    title_ = engine::Label::create(" ", fontnameEB, kTitleTextSize, kTitleBox, engine::TextHAlignment::Center,
                                   engine::TextVAlignment::Center);
    title_->setPosition(kTitleCentre);
    title_->setColor(kTextColour);
    addChild(title_);
}

// Hands out the present row and steps down for the next call: 524, then 476, then 428 when nine
// rows are shown.
float settingsPop::nextRowY() {
    const float y = rowY_;
    rowY_ -= kRowStep;
    return y;
}

// With the anchor at (0, 0.5), corner is the middle of the label's left edge, so label and button
// share one row height. A label with a key is remembered in texts_ and translated again at each
// refresh; with a null key the caller sets the text itself.
engine::Label* settingsPop::addLabel(const char* key, engine::Vec2 corner, float width, float size,
                                     Page page) {
    engine::Label* label =
        engine::Label::create(" ", fontnameB, size, engine::Size(width, kButton.height),
                              engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    label->setPosition(corner);
    label->setColor(kTextColour);
    addChild(label);
    if (key) texts_.push_back(Text{label, key});
    (page == Page::General ? generalNodes_ : keysNodes_).push_back(label);
    return label;
}

engine::MenuItemSprite* settingsPop::addButton(engine::Vec2 centre, engine::Size size, Page page,
                                               std::function<void()> pressed) {
    engine::MenuItemSprite* item =
        TextButton::create(" ", size, [pressed = std::move(pressed)](engine::Ref*) { pressed(); });
    item->setPosition(centre);
    settingMenu->addChild(item);
    (page == Page::General ? generalNodes_ : keysNodes_).push_back(item);
    return item;
}

// The slider is a child of the popup itself and is made known to the menu separately. Both it and
// its item go on the general page's list, so that they vanish together on the keys page.
SettingsSlider* settingsPop::addSlider(int value, float rowY, std::function<void(int, bool)> changed) {
    SettingsSlider* slider =
        SettingsSlider::create(value, engine::Vec2(kSliderCentreX, rowY), std::move(changed));
    addChild(slider);
    settingMenu->addSlider(slider);
    generalNodes_.push_back(slider);
    generalNodes_.push_back(slider->item());
    return slider;
}

void settingsPop::buildGeneralPage() {
    const Settings& settings = gameSettings::current();
    // The rows stand in the middle of the inner panel, as many as the view allows.
    const int rows = kOtherRows + (gameSettings::canChangeWindow() ? kWindowRows : 0);
    // Height of the top row, chosen so that the rows lie evenly around the middle of the box, y
    // 332. Nine rows start at 332 + 48 × 8 / 2 = 524 and end at 140; seven start at 476 and end at
    // 188.
    rowY_ =
        kInnerBox.origin.y + kInnerBox.size.height * 0.5f + kRowStep * static_cast<float>(rows - 1) * 0.5f;
    // Labels the next free row and returns its height for the control beside it, so the order of
    // these calls is the order on the screen.
    auto row = [this](const char* key) {
        const float y = nextRowY();
        addLabel(key, engine::Vec2(kLabelLeft, y), kLabelWidth, kLabelTextSize, Page::General);
        return y;
    };
    float y = row(shownText("settings.row.musicVolume"));
    musicSlider = addSlider(settings.musicVolume, y,
                            [this](int value, bool isFinal) { onMusicVolume(value, isFinal); });
    y = row(shownText("settings.row.effectsVolume"));
    effectsSlider = addSlider(settings.effectsVolume, y,
                              [this](int value, bool isFinal) { onEffectsVolume(value, isFinal); });
    const auto button = [this](float rowY, void (settingsPop::*click)(engine::Ref*)) {
        return addButton(engine::Vec2(kControlCentreX, rowY), kButton, Page::General,
                         [this, click] { (this->*click)(nullptr); });
    };
    musicButton = button(row(shownText("settings.row.music")), &settingsPop::clickMusic);
    soundButton = button(row(shownText("settings.row.sound")), &settingsPop::clickSound);
    languageButton = button(row(shownText("settings.row.language")), &settingsPop::clickLanguage);
    ghostButton = button(row(shownText("settings.row.ghost")), &settingsPop::clickGhost);
    // The same condition as in the row count above. Where the window cannot be changed, neither
    // button is made, which is why refresh tests both pointers.
    if (gameSettings::canChangeWindow()) {
        fullscreenButton = button(row(shownText("settings.row.fullscreen")), &settingsPop::clickFullscreen);
        scalingButton = button(row(shownText("settings.row.scaling")), &settingsPop::clickScaling);
    }
    keysButton = button(row(shownText("settings.row.keys")), &settingsPop::clickKeys);
    backButton = addButton(kBackCentre, kPageButton, Page::General, [this] { clickBack(nullptr); });
}

void settingsPop::buildKeysPage() {
    for (std::size_t i = 0; i < engine::KeyBindings::kActionCount; ++i) {
        const auto action = static_cast<Action>(i);
        const float y = kFirstKeyRowY - kKeyRowStep * static_cast<float>(i);
        addLabel(actionText(action), engine::Vec2(kLabelLeft, y), kLabelWidth, kLabelTextSize, Page::Keys);
        // The buttons are added in the order of the actions' numbers, and refreshKeys relies on
        // that to match bindButtons[i] to action i.
        bindButtons.push_back(addButton(engine::Vec2(kControlCentreX, y), kKeyButton, Page::Keys,
                                        [this, action] { clickBind(action); }));
    }
    addLabel(shownText("settings.row.pad"), engine::Vec2(kLabelLeft, kPadRowY), kPadLabelWidth,
             kLabelTextSize, Page::Keys);
    engine::Label* pad =
        addLabel(nullptr, engine::Vec2(kLineLeft, kPadRowY), kLineWidth, kLineTextSize, Page::Keys);
    pad->setString(KeyHint::text(engine::InputSource::Pad));
    conflictLine =
        addLabel(nullptr, engine::Vec2(kLabelLeft, kConflictRowY), kConflictWidth, kLineTextSize, Page::Keys);
    conflictLine->setColor(TextButton::kWarningColour);
    resetButton = addButton(kResetCentre, kPageButton, Page::Keys, [this] { clickResetKeys(nullptr); });
    keysBackButton = addButton(kKeysBackCentre, kPageButton, Page::Keys, [this] { clickBack(nullptr); });
}

void settingsPop::showPage(Page page) {
    page_ = page;
    // Changing the page gives up a key wait, so a later press is not taken as a binding for a row
    // that is out of sight.
    binding_.reset();
    settingMenu->takeNextKey(nullptr);
    for (engine::Node* node : generalNodes_) node->setVisible(page == Page::General);
    for (engine::Node* node : keysNodes_) node->setVisible(page == Page::Keys);
    settingMenu->setBackItem(page == Page::General ? backButton : keysBackButton);
    settingMenu->setFocusedItem(page == Page::General ? musicSlider->item() : bindButtons.front());
    refresh();
}

void settingsPop::change(const Settings& settings) {
    gameSettings::change(settings);
    refresh();
}

// The music is heard at its new volume while the slider moves; the file is written once it stops.
void settingsPop::onMusicVolume(int value, bool isFinal) {
    Settings settings = withFullscreenAsShown();
    settings.musicVolume = value;
    if (isFinal) {
        change(settings);
    } else {
        // The cast makes this a floating-point division; in whole numbers any volume below full
        // would come out as 0.
        engine::AudioEngine::getInstance()->setBackgroundMusicVolume(static_cast<float>(value) /
                                                                     Settings::kFullVolume);
    }
}

void settingsPop::onEffectsVolume(int value, bool isFinal) {
    // Nothing happens while the slider moves; the sample below is played after change, so that it
    // sounds at the new volume.
    if (!isFinal) return;
    Settings settings = withFullscreenAsShown();
    settings.effectsVolume = value;
    change(settings);
    if (SOUND == 1) engine::AudioEngine::getInstance()->playEffect(kEffectHeard);
}

// As the options popup's switches: saved in the store at once.
void settingsPop::clickMusic(engine::Ref* /*sender*/) {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (MUSIC == 0) {
        MUSIC = 1;
        if (!music_.empty()) audio->playBackgroundMusic(music_, true);
    } else {
        MUSIC = 0;
        audio->stopBackgroundMusic(true);
        audio->end();
    }
    UtilsImage::saveStage();
    refresh();
}

void settingsPop::clickSound(engine::Ref* /*sender*/) {
    SOUND = SOUND == 0 ? 1 : 0;
    UtilsImage::saveStage();
    refresh();
}

void settingsPop::clickLanguage(engine::Ref* /*sender*/) {
    Settings settings = withFullscreenAsShown();
    // Compares with the language on show, so the button swaps what the player sees; change then
    // redraws the labels through refresh.
    settings.language = shownTexts::current() == Language::Korean ? Language::English : Language::Korean;
    change(settings);
}

void settingsPop::clickGhost(engine::Ref* /*sender*/) {
    Settings settings = withFullscreenAsShown();
    settings.isGhostShown = !settings.isGhostShown;
    change(settings);
}

void settingsPop::clickFullscreen(engine::Ref* /*sender*/) {
    Settings settings = withFullscreenAsShown();
    settings.fullscreen = !settings.fullscreen;
    change(settings);
}

void settingsPop::clickScaling(engine::Ref* /*sender*/) {
    Settings settings = withFullscreenAsShown();
    settings.scaling = nextScaling(settings.scaling);
    change(settings);
}

void settingsPop::clickKeys(engine::Ref* /*sender*/) {
    showPage(Page::Keys);
}

void settingsPop::clickResetKeys(engine::Ref* /*sender*/) {
    // A wait in progress ends first; the next key would otherwise overwrite one of the defaults
    // just restored.
    binding_.reset();
    settingMenu->takeNextKey(nullptr);
    Settings settings = withFullscreenAsShown();
    settings.keys = engine::KeyBindings::defaults();
    change(settings);
}

void settingsPop::clickBind(Action action) {
    // Choosing another row during a wait simply replaces binding_, and refreshKeys moves the
    // prompt there.
    binding_ = action;
    settingMenu->takeNextKey([this, action](std::optional<int> keyCode) { takeKey(action, keyCode); });
    refreshKeys();
}

// Escape, a pad button or a touch gives the wait up; any other key is the action's one key now.
void settingsPop::takeKey(Action action, std::optional<int> keyCode) {
    // Cleared before either refresh below, which would otherwise still draw the prompt on this
    // row.
    binding_.reset();
    if (!keyCode || *keyCode == kEscapeKey) {
        refreshKeys();
        return;
    }
    Settings settings = withFullscreenAsShown();
    // Replaces the whole list, so an action with two keys is left with this one. A key that
    // another action already uses is accepted, and refreshKeys shows the clash.
    settings.keys.of(action) = {*keyCode};
    change(settings);
}

// The popup is gone (and with it, unless someone else holds it, the popup itself) before its opener
// hears of it.
void settingsPop::clickBack(engine::Ref* /*sender*/) {
    if (page_ == Page::Keys) {
        showPage(Page::General);
        return;
    }
    // Moved to a local first, because the popup and its members may be destroyed by the removal on
    // the next line.
    std::function<void()> closed = std::move(closed_);
    removeFromParentAndCleanup(true);
    if (closed) closed();
}

// Rewrites the texts of both pages, hidden ones included, so a change of language or page needs no
// other call.
void settingsPop::refresh() {
    const Settings& settings = gameSettings::current();
    title_->setString(page_ == Page::General ? tr("settings.title") : tr("settings.keysTitle"));
    for (const Text& text : texts_) text.label->setString(tr(text.key));
    TextButton::show(musicButton, onOff(MUSIC == 1));
    TextButton::show(soundButton, onOff(SOUND == 1));
    TextButton::show(languageButton, shownTexts::current() == Language::Korean
                                         ? tr("settings.value.korean")
                                         : tr("settings.value.english"));
    TextButton::show(ghostButton, onOff(settings.isGhostShown));
    if (fullscreenButton) TextButton::show(fullscreenButton, onOff(gameSettings::isFullscreen()));
    if (scalingButton) TextButton::show(scalingButton, scalingText(settings.scaling));
    TextButton::show(keysButton, tr("settings.value.change"));
    TextButton::show(backButton, tr("settings.value.back"));
    TextButton::show(keysBackButton, tr("settings.value.back"));
    TextButton::show(resetButton, tr("settings.value.reset"));
    refreshKeys();
}

// Each row shows its keys, in the warning colour when they clash, or the prompt while it waits for
// a key. The conflict line names only the first clash in the order of the actions; further ones
// are seen by their colour alone.
void settingsPop::refreshKeys() {
    const engine::KeyBindings& keys = gameSettings::current().keys;
    std::string conflict;
    for (std::size_t i = 0; i < bindButtons.size(); ++i) {
        const auto action = static_cast<Action>(i);
        const std::optional<engine::KeyBindings::Conflict> clash = keys.conflictOf(action);
        if (binding_ == action) {
            TextButton::show(bindButtons[i], tr("settings.value.pressKey"));
        } else {
            TextButton::show(bindButtons[i], keysText(keys.of(action)),
                             clash ? TextButton::kWarningColour : TextButton::kTextColour);
        }
        if (clash && conflict.empty()) conflict = conflictText(action, *clash);
    }
    conflictLine->setString(conflict.empty() ? " " : conflict);
}
