// The settings screen on the real title and pause popups, headless: each kind of input (a finger, the
// mouse, the keyboard, a pad) changes a setting, which is saved in the settings file at once and read
// back by the next launch; a key rebound with a conflict shown and reset; a change of language shows
// at once; a broken settings file kept aside, not lost, when the screen saves.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "data/GameGlobals.h"
#include "data/GameSettings.h"
#include "data/ShownText.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/sdl/SdlInputTranslator.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/service/AudioEngine.h"
#include "screens/jumpScene.h"
#include "support/TempFolder.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/game/screens/SdlEvents.h"
#include "tests/game/screens/TranslatedInput.h"
#include "tests/game/screens/popups/PopupScreen.h"
#include "ui/SettingsMenu.h"
#include "ui/SettingsSlider.h"
#include "ui/TextButton.h"
#include "ui/optionPop.h"
#include "ui/pausePop.h"
#include "ui/settingsPop.h"

namespace {

namespace fs = std::filesystem;
using Action = engine::KeyBindings::Action;

constexpr int kOptionsButton = 1;        // of the title's menu
constexpr int kSettingsButton = 3;       // of the options popup's menu
constexpr int kPauseSettingsButton = 4;  // of the pause popup's menu
constexpr int kFingerId = 7;

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

SDL_Event mouseEvent(bool down, engine::Vec2 design) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(design.x);
    e.button.y = static_cast<int>(kDesignWindow.height - design.y);  // the window's y grows downward
    return e;
}

std::string buttonText(const engine::MenuItemSprite* item) {
    return labelTextIn(item->getNormalImage());
}

engine::Color3B buttonColour(const engine::MenuItemSprite* item) {
    for (const engine::Node* child : item->getNormalImage()->getChildren()) {
        if (const auto* label = dynamic_cast<const engine::Label*>(child)) return label->getColor();
    }
    return {};
}

// The title with its options open and the settings screen over them; the settings kept in a file of
// their own temporary data folder, as a launch keeps them.
class SettingsScreen : public TranslatedInput {
protected:
    void SetUp() override {
        TranslatedInput::SetUp();
        shownTexts::forget();
        launch();
    }
    void TearDown() override {
        gameSettings::forget();
        shownTexts::forget();
        TranslatedInput::TearDown();
    }

    fs::path file() const { return folder_.path() / Settings::kFileName; }
    // What a launch does with the settings: read the file, speak its language, keep them.
    Settings launch() {
        gameSettings::forget();
        const Settings settings = loadSettings(file());
        if (settings.language) shownTexts::use(*settings.language);
        gameSettings::keep(file(), settings);
        return settings;
    }
    settingsPop* openSettings() {
        startTitle();
        frames(2);
        jumpScene* title = screen<jumpScene>();
        if (!title) return nullptr;
        tapOn(title->titleMenu->getChildren().at(kOptionsButton));
        frames(2);
        optionPop* options = nullptr;
        for (engine::Node* child : title->getChildren()) {
            if (auto* found = dynamic_cast<optionPop*>(child)) options = found;
        }
        if (!options) return nullptr;
        tapOn(options->optMenu->getChildren().at(kSettingsButton));
        frames(2);
        options_ = options;
        return dynamic_cast<settingsPop*>(options->getChildByTag(optionPop::kTagSettings));
    }
    void key(SDL_Scancode code) {
        press([code](bool down) { return keyEvent(down, code); });
    }
    void pad(Uint8 button) {
        press([button](bool down) { return padEvent(down, button); });
    }
    // A finger's tap on the node, and the two frames it takes.
    void tapAndStep(const engine::Node* node) {
        tapOn(node);
        frames(2);
    }
    void click(const engine::Node* node) {
        const engine::Vec2 at = centreOf(node);
        press([at](bool down) { return mouseEvent(down, at); });
    }

    optionPop* options_ = nullptr;
    TempFolder folder_;
};

class EachInput;

struct InputCase {
    const char* name;
    // Changes one setting through the open screen.
    std::function<void(EachInput&, settingsPop&)> change;
    // Whether the settings (as kept, or as a new launch read them) hold the change.
    std::function<bool(const Settings&)> holds;
    const char* inFile;  // what the saved file says
};

void PrintTo(const InputCase& c, std::ostream* out) {
    *out << c.name;
}

// The cases play the screen from outside the fixture.
class EachInput : public SettingsScreen, public ::testing::WithParamInterface<InputCase> {
public:
    using ScreenFixture::frames;
    using ScreenFixture::game;
    using SettingsScreen::click;
    using SettingsScreen::key;
    using SettingsScreen::pad;
};

// A finger drags the music volume: heard while it moves, saved when it lifts.
void dragMusicTo30(EachInput& test, settingsPop& popup) {
    const engine::Rect track = popup.musicSlider->item()->worldBoundingBox();
    const float y = track.origin.y + track.size.height / 2;
    const float inset = 7.0f;
    const auto at = [&](int value) {
        return engine::Vec2(track.origin.x + inset + (track.size.width - 2 * inset) * value / 100.0f, y);
    };
    test.game().touch(engine::TouchPhase::Began, kFingerId, at(60));
    test.frames(1);
    test.game().touch(engine::TouchPhase::Moved, kFingerId, at(30));
    test.frames(1);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.3f) << "heard at once";
    EXPECT_EQ(gameSettings::current().musicVolume, 100) << "saved only when the finger lifts";
    test.game().touch(engine::TouchPhase::Ended, kFingerId, at(30));
    test.frames(1);
}

void clickGhost(EachInput& test, settingsPop& popup) {
    test.click(popup.ghostButton);
}

// From the music volume, four rows down to the language, and Return.
void keysToEnglish(EachInput& test, settingsPop& popup) {
    for (int row = 0; row < 4; ++row) test.key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(popup.settingMenu->getFocusedItem(), popup.languageButton);
    test.key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(buttonText(popup.languageButton), "English");
    EXPECT_EQ(buttonText(popup.backButton), "Back") << "the screen's texts change at once";
}

// The d-pad down to the effects volume, and left once.
void padLowersEffects(EachInput& test, settingsPop& popup) {
    test.pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(popup.settingMenu->getFocusedItem(), popup.effectsSlider->item());
    test.pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
}

}  // namespace

TEST_P(EachInput, ChangesASettingThatTheNextLaunchReads) {
    const InputCase& c = GetParam();
    settingsPop* popup = openSettings();
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(c.holds(gameSettings::current()));
    c.change(*this, *popup);
    EXPECT_TRUE(c.holds(gameSettings::current()));
    ASSERT_TRUE(fs::exists(file())) << "saved at once";
    EXPECT_NE(contentsOf(file()).find(c.inFile), std::string::npos) << contentsOf(file());

    const Settings next = launch();
    EXPECT_TRUE(c.holds(next)) << contentsOf(file());
    EXPECT_TRUE(c.holds(gameSettings::current()));
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(),
                    next.musicVolume / 100.0f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), next.effectsVolume / 100.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, EachInput,
    ::testing::Values(
        InputCase{"Finger", dragMusicTo30, [](const Settings& s) { return s.musicVolume == 30; },
                  "\"musicVolume\": 30"},
        InputCase{"Mouse", clickGhost, [](const Settings& s) { return s.isGhostShown; }, "\"ghost\": true"},
        InputCase{"Keyboard", keysToEnglish,
                  [](const Settings& s) { return s.language == Language::English; }, "\"language\": \"en\""},
        InputCase{"Pad", padLowersEffects, [](const Settings& s) { return s.effectsVolume == 95; },
                  "\"effectsVolume\": 95"}),
    [](const auto& info) { return info.param.name; });

// A key pressed on an action's button becomes its key, in the view at once and in the file; the
// same key on a second run action shows the conflict; Escape gives a wait up; the reset brings back
// every default key.
TEST_F(SettingsScreen, RebindsAKeyShowsAConflictAndResets) {
    settingsPop* popup = openSettings();
    ASSERT_NE(popup, nullptr);
    tapAndStep(popup->keysButton);
    ASSERT_EQ(popup->page(), settingsPop::Page::Keys);
    engine::MenuItemSprite* jump = popup->bindButtons.at(static_cast<std::size_t>(Action::Jump));
    engine::MenuItemSprite* kick = popup->bindButtons.at(static_cast<std::size_t>(Action::Kick));
    engine::MenuItemSprite* slide = popup->bindButtons.at(static_cast<std::size_t>(Action::Slide));

    tapAndStep(jump);
    EXPECT_EQ(buttonText(jump), tr("settings.value.pressKey"));
    key(SDL_SCANCODE_J);
    EXPECT_EQ(gameSettings::current().keys.of(Action::Jump), std::vector<int>{SDL_SCANCODE_J});
    EXPECT_TRUE(engine::GLView::getInstance()->getKeyBindings().binds(Action::Jump, SDL_SCANCODE_J));
    EXPECT_FALSE(engine::GLView::getInstance()->getKeyBindings().binds(Action::Jump, SDL_SCANCODE_SPACE));
    EXPECT_NE(contentsOf(file()).find("\"jump\": [\n      \"J\"\n    ]"), std::string::npos)
        << contentsOf(file());
    EXPECT_EQ(buttonText(jump), "J");
    EXPECT_EQ(popup->conflictLine->getString(), " ");

    tapAndStep(kick);
    key(SDL_SCANCODE_J);
    EXPECT_NE(popup->conflictLine->getString().find("J:"), std::string::npos)
        << popup->conflictLine->getString();
    EXPECT_EQ(buttonColour(jump), TextButton::kWarningColour);
    EXPECT_EQ(buttonColour(kick), TextButton::kWarningColour);
    EXPECT_EQ(buttonColour(slide), TextButton::kTextColour);

    const std::vector<int> slideKeys = gameSettings::current().keys.of(Action::Slide);
    tapAndStep(slide);
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(gameSettings::current().keys.of(Action::Slide), slideKeys) << "Escape gave the wait up";
    EXPECT_EQ(popup->page(), settingsPop::Page::Keys) << "and left the page open";

    tapAndStep(popup->resetButton);
    EXPECT_EQ(gameSettings::current().keys.keys, engine::KeyBindings::defaults().keys);
    EXPECT_EQ(popup->conflictLine->getString(), " ");
    EXPECT_EQ(buttonColour(kick), TextButton::kTextColour);
    EXPECT_EQ(launch().keys.keys, engine::KeyBindings::defaults().keys);
}

// While a key is awaited, a pad button gives the wait up instead of closing the page.
TEST_F(SettingsScreen, APadButtonGivesUpTheWaitForAKey) {
    settingsPop* popup = openSettings();
    ASSERT_NE(popup, nullptr);
    tapAndStep(popup->keysButton);
    tapAndStep(popup->bindButtons.front());
    pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(popup->page(), settingsPop::Page::Keys);
    EXPECT_FALSE(popup->settingMenu->isTakingKeys());
    EXPECT_EQ(gameSettings::current().keys.keys, engine::KeyBindings::defaults().keys);
    pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(popup->page(), settingsPop::Page::General) << "Back: the first page again";
}

// The screen's music and sound switches are the options' own: the options' marks follow them when
// the screen closes, and its menu answers again.
TEST_F(SettingsScreen, TheSwitchesAreTheOptionsOnesAndBackReturnsToThem) {
    settingsPop* popup = openSettings();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(options_->optMenu->isEnabled());
    tapAndStep(popup->soundButton);
    EXPECT_EQ(SOUND, 0);
    EXPECT_EQ(buttonText(popup->soundButton), tr("settings.value.off"));
    tapAndStep(popup->backButton);
    EXPECT_EQ(options_->getChildByTag(optionPop::kTagSettings), nullptr);
    EXPECT_TRUE(options_->optMenu->isEnabled());
    EXPECT_TRUE(options_->soundOffMark->isVisible());
}

// A settings file that is not JSON is kept aside as it was; the screen's save writes a good file.
TEST_F(SettingsScreen, ABrokenFileIsKeptAsideWhenTheScreenSaves) {
    const std::string broken = "{\"musicVolume\": 40,";
    { std::ofstream(file()) << broken; }
    launch();
    settingsPop* popup = openSettings();
    ASSERT_NE(popup, nullptr);
    tapAndStep(popup->ghostButton);
    fs::path aside = file();
    aside += ".broken";
    EXPECT_EQ(contentsOf(aside), broken);
    EXPECT_TRUE(launch().isGhostShown);
}

// The pause popup opens the screen too; its back gives the pause popup its buttons again.
TEST(SettingsFromThePause, OpensOverThePausePopupAndGivesItBack) {
    gameSettings::forget();
    PopupScreen screen;
    pausePop* pause = pausePop::create();
    ASSERT_NE(pause, nullptr);
    screen.screen().addChild(pause, 100);
    screen.frames();
    screen.tapCentreOf(pause->pauseMenu->getChildren().at(kPauseSettingsButton));
    settingsPop* popup = nullptr;
    for (engine::Node* child : pause->getChildren()) {
        if (auto* found = dynamic_cast<settingsPop*>(child)) popup = found;
    }
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(pause->pauseMenu->isEnabled());
    EXPECT_EQ(popup->fullscreenButton, nullptr) << "headless: no window to change";
    screen.tapCentreOf(popup->backButton);
    EXPECT_TRUE(pause->pauseMenu->isEnabled());
    for (const engine::Node* child : pause->getChildren())
        EXPECT_EQ(dynamic_cast<const settingsPop*>(child), nullptr);
}
