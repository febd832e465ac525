// The options popup: the music and sound toggles with their marks, the settings saved at once, the
// title music started and stopped, and the close that posts "OPTNOTIFY".

#include <gtest/gtest.h>

#include "data/GameGlobals.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/service/AudioEngine.h"
#include "engine/service/NotificationCenter.h"
#include "engine/service/UserDefault.h"
#include "tests/game/screens/popups/PopupScreen.h"
#include "ui/Notifications.h"
#include "ui/optionPop.h"

namespace {

enum Button { kMusicButton, kSoundButton, kBackButton };

const engine::Node* button(const optionPop& popup, Button which) {
    return popup.optMenu->getChildren().at(which);
}

int stored(const char* key) {
    return engine::UserDefault::getInstance()->getIntegerForKey(key, -1);
}

struct ToggleCase {
    const char* name;
    Button button;
    int* setting;
    const char* key;
    int start;
};

void PrintTo(const ToggleCase& c, std::ostream* out) {
    *out << c.name;
}

class OptionsToggle : public ::testing::TestWithParam<ToggleCase> {};

}  // namespace

// Only 1 hides a mark at build time; any value but 0 counts as on and is switched off. Each press is
// saved at once.
TEST_P(OptionsToggle, PressesToggleTheSettingItsMarkAndTheStore) {
    const ToggleCase& c = GetParam();
    PopupScreen screen;
    *c.setting = c.start;
    optionPop* popup = optionPop::create();
    ASSERT_NE(popup, nullptr);
    screen.screen().addChild(popup, 100);
    screen.frames();
    const engine::Sprite* mark = c.button == kMusicButton ? popup->musicOffMark : popup->soundOffMark;
    EXPECT_EQ(mark->isVisible(), c.start != 1);
    EXPECT_EQ(mark->getPosition(), button(*popup, c.button)->getPosition());

    int expected = c.start == 0 ? 1 : 0;
    for (int press = 0; press < 3; ++press) {
        SCOPED_TRACE(press);
        screen.tapCentreOf(button(*popup, c.button));
        EXPECT_EQ(*c.setting, expected);
        EXPECT_EQ(stored(c.key), expected);
        EXPECT_EQ(mark->isVisible(), expected == 0);
        expected = 1 - expected;
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, OptionsToggle,
                         ::testing::Values(ToggleCase{"MusicOn", kMusicButton, &MUSIC, "MUSIC", 1},
                                           ToggleCase{"MusicOff", kMusicButton, &MUSIC, "MUSIC", 0},
                                           ToggleCase{"MusicTwo", kMusicButton, &MUSIC, "MUSIC", 2},
                                           ToggleCase{"SoundOn", kSoundButton, &SOUND, "SOUND", 1},
                                           ToggleCase{"SoundOff", kSoundButton, &SOUND, "SOUND", 0},
                                           ToggleCase{"SoundTwo", kSoundButton, &SOUND, "SOUND", 2}),
                         [](const auto& info) { return info.param.name; });

// With music on, two presses stop the title music and close the sound device, then start the title
// music again; the sound button leaves the music alone.
TEST(OptionsPopup, MusicButtonStopsAndRestartsTheTitleMusic) {
    PopupScreen screen;
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->playBackgroundMusic("snd/bgm_ez_aa.mp3", true);
    optionPop* popup = optionPop::create();
    screen.screen().addChild(popup, 100);
    screen.frames();
    const bool deviceWorks = audio->isBackgroundMusicPlaying();

    screen.tapCentreOf(button(*popup, kMusicButton));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(audio->isDeviceOpen());
    screen.tapCentreOf(button(*popup, kMusicButton));
    EXPECT_EQ(audio->isBackgroundMusicPlaying(), deviceWorks);
    screen.tapCentreOf(button(*popup, kSoundButton));
    EXPECT_EQ(audio->isBackgroundMusicPlaying(), deviceWorks);
    audio->end();
}

// Back removes the popup, which takes its sheet with it, and only then tells the title screen.
TEST(OptionsPopup, BackRemovesThePopupThenPostsOptNotify) {
    PopupScreen screen;
    optionPop* popup = optionPop::create();
    screen.screen().addChild(popup, 100);
    screen.frames();
    EXPECT_TRUE(frameLoaded("img_ui_op0.png"));
    const int mark = 0;
    int heard = 0;
    bool popupGoneWhenHeard = false;
    engine::NotificationCenter::getInstance()->addObserver(&mark, notify::kOptions, [&](engine::Ref* object) {
        ++heard;
        popupGoneWhenHeard = screen.screen().getChildrenCount() == 0 && !frameLoaded("img_ui_op0.png");
        EXPECT_EQ(object, nullptr);
    });
    screen.tapCentreOf(button(*popup, kBackButton));
    engine::NotificationCenter::getInstance()->removeObserver(&mark, notify::kOptions);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(popupGoneWhenHeard);
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(SOUND, 1);
}
