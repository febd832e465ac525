// The desktop's settings file: defaults, a round trip, one log line for each bad value, a broken file
// (or no file at all in its place) kept aside with the save store beside it untouched, and the command
// line's reset.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "data/Settings.h"
#include "engine/service/AtomicFile.h"
#include "engine/service/UserDefault.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"
#include "tests/engine/service/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using Action = engine::KeyBindings::Action;

// gtest builds a new fixture object for each test, so the tests do not see each other's files.
// file() gives just a path; nothing exists there until a test or saveSettings writes it.
class SettingsFile : public ::testing::Test {
protected:
    fs::path file() const { return folder_.path() / Settings::kFileName; }
    TempFolder folder_;
};

TEST_F(SettingsFile, AMissingFileGivesTheDefaultsAndNoLine) {
    LogCapture log;
    const Settings settings = loadSettings(file());
    EXPECT_EQ(settings, Settings{});
    EXPECT_EQ(settings.scaling, engine::ScaleMode::Letterbox);
    EXPECT_EQ(settings.musicVolume, 100);
    EXPECT_FALSE(settings.windowWidth) << "the first window is sized for the display";
    EXPECT_FALSE(settings.windowX) << "and centred";
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(fs::exists(file())) << "reading writes nothing";
}

// The window's size and place each go as a pair: half a pair is no size or no place.
TEST_F(SettingsFile, TheWindowsSizeAndPlaceArePairs) {
    const struct {
        const char* json;
        std::optional<int> width, height, x, y;
    } cases[] = {
        {R"({"window": {"width": 1200, "height": 800, "x": 100, "y": 60}})", 1200, 800, 100, 60},
        {R"({"window": {"width": 1200, "x": 100}})", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {R"({"window": {"height": 800, "y": -20}})", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {R"({"window": {}})", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        writeFile(file(), c.json);
        const Settings settings = loadSettings(file());
        EXPECT_EQ(settings.windowWidth, c.width);
        EXPECT_EQ(settings.windowHeight, c.height);
        EXPECT_EQ(settings.windowX, c.x);
        EXPECT_EQ(settings.windowY, c.y);
        ASSERT_TRUE(saveSettings(file(), settings));
        EXPECT_EQ(loadSettings(file()), settings) << contentsOf(file());
    }
}

TEST_F(SettingsFile, WhatIsSavedIsReadBack) {
    Settings settings;
    settings.fullscreen = true;
    settings.windowWidth = 1200;
    settings.windowHeight = 500;
    settings.windowX = -40;
    settings.windowY = 80;
    settings.scaling = engine::ScaleMode::Integer;
    settings.musicVolume = 35;
    settings.effectsVolume = 0;
    settings.keys.of(Action::Jump) = {SDL_SCANCODE_J, SDL_SCANCODE_LSHIFT};
    settings.keys.of(Action::Back) = {SDL_SCANCODE_BACKSPACE};
    settings.language = Language::English;
    settings.isGhostShown = true;
    ASSERT_TRUE(saveSettings(file(), settings));
    EXPECT_EQ(loadSettings(file()), settings);
    EXPECT_NE(contentsOf(file()).find("\"language\": \"en\""), std::string::npos);
    EXPECT_NE(contentsOf(file()).find("\"ghost\": true"), std::string::npos);
    EXPECT_NE(contentsOf(file()).find("\"Left Shift\""), std::string::npos) << "keys are kept by name";
}

// A file written before the settings screen (no language, no ghost) keeps all it says, with no line
// about what it lacks; the next save adds the new keys.
TEST_F(SettingsFile, AFileFromBeforeTheSettingsScreenStillLoads) {
    writeFile(file(), R"({
  "fullscreen": true,
  "window": { "width": 1200, "height": 800, "x": 100, "y": 60 },
  "scaling": "integer",
  "musicVolume": 80,
  "effectsVolume": 40,
  "keys": { "jump": ["Space"], "kick": ["X"], "slide": ["S"], "pause": ["P"], "up": ["Up"], "down": ["Down"],
            "left": ["Left"], "right": ["Right"], "press": ["Return"], "back": ["Escape"] }
})");
    LogCapture log;
    const Settings settings = loadSettings(file());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_TRUE(settings.fullscreen);
    EXPECT_EQ(settings.windowWidth, 1200);
    EXPECT_EQ(settings.scaling, engine::ScaleMode::Integer);
    EXPECT_EQ(settings.musicVolume, 80);
    EXPECT_EQ(settings.effectsVolume, 40);
    EXPECT_EQ(settings.keys.of(Action::Kick), std::vector<int>{SDL_SCANCODE_X});
    EXPECT_FALSE(settings.language);
    EXPECT_FALSE(settings.isGhostShown);
    ASSERT_TRUE(saveSettings(file(), settings));
    EXPECT_NE(contentsOf(file()).find("\"ghost\": false"), std::string::npos);
    EXPECT_EQ(loadSettings(file()), settings);
}

// A ghost that is not true or false keeps the default, in one line naming the file.
TEST_F(SettingsFile, ABadGhostKeepsItsDefault) {
    writeFile(file(), R"({"ghost": "yes"})");
    LogCapture log;
    EXPECT_FALSE(loadSettings(file()).isGhostShown);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("ghost"), std::string::npos);
    EXPECT_NE(log.lines()[0].find(file().string()), std::string::npos);
}

// A settings file kept elsewhere through a link is saved where the link leads; the link stays.
TEST_F(SettingsFile, ASettingsFileLinkedElsewhereIsSavedThroughItsLink) {
    TempFolder elsewhere;
    const fs::path kept = elsewhere.path() / "parcel-rush.json";
    writeFile(kept, "{}");
    fs::create_symlink(kept, file());
    Settings settings;
    settings.musicVolume = 35;
    ASSERT_TRUE(saveSettings(file(), settings));
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(loadSettings(kept), settings);
}

TEST_F(SettingsFile, EachBadValueKeepsItsDefaultWithOneLine) {
    struct Case {
        const char* name;
        const char* json;
        std::string mentions;
    };
    const Case cases[] = {
        {"scaling", R"({"scaling": "zoom"})", "scaling"},
        {"volume too loud", R"({"musicVolume": 101})", "musicVolume"},
        {"volume not a number", R"({"effectsVolume": "loud"})", "effectsVolume"},
        {"fullscreen", R"({"fullscreen": 1})", "fullscreen"},
        {"window too small", R"({"window": {"width": 100, "height": 640}})", "width"},
        {"window not an object", R"({"window": [1, 2]})", "window"},
        {"unknown key name", R"({"keys": {"jump": ["Spacebar"]}})", "keys.jump"},
        {"empty key list", R"({"keys": {"kick": []}})", "keys.kick"},
        {"unknown action", R"({"keys": {"fly": ["F"]}})", "keys.fly"},
        {"unknown setting", R"({"colour": "red"})", "colour"},
        {"unknown language", R"({"language": "fr"})", "language"},
        {"language not a string", R"({"language": 1})", "language"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(file(), c.json);
        LogCapture log;
        EXPECT_EQ(loadSettings(file()), Settings{});
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.mentions), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(file().string()), std::string::npos) << "the line names the file";
    }
}

// A file written before the language was a setting reads as before, and one without a chosen
// language is written without it: the locale keeps choosing.
TEST_F(SettingsFile, NoLanguageLeavesTheChoiceToTheLocale) {
    writeFile(file(), R"({"scaling": "integer"})");
    EXPECT_FALSE(loadSettings(file()).language);
    ASSERT_TRUE(saveSettings(file(), Settings{}));
    EXPECT_EQ(contentsOf(file()).find("language"), std::string::npos);
}

TEST_F(SettingsFile, GoodValuesStayBesideABadOne) {
    // The volume of -5 is refused and falls back to 100, while its neighbours are kept. A key list
    // in the file replaces the default list for its action instead of adding to it, and an action
    // the file leaves out, here Jump, keeps its default keys.
    writeFile(file(), R"({"scaling": "stretch", "musicVolume": -5, "keys": {"pause": ["Escape", "F1"]}})");
    LogCapture log;
    const Settings settings = loadSettings(file());
    EXPECT_EQ(settings.scaling, engine::ScaleMode::Stretch);
    EXPECT_EQ(settings.musicVolume, 100);
    EXPECT_EQ(settings.keys.of(Action::Pause), (std::vector<int>{SDL_SCANCODE_ESCAPE, SDL_SCANCODE_F1}));
    EXPECT_EQ(settings.keys.of(Action::Jump), engine::KeyBindings::defaults().of(Action::Jump));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SettingsFile, ABrokenFileGivesTheDefaultsIsKeptAsideAndTheSaveStoreIsUntouched) {
    const fs::path store = folder_.path() / engine::UserDefault::kStoreFileName;
    const std::string saved = "{\n  \"CATO\": 7,\n  \"STAGE\": 3\n}\n";
    writeFile(store, saved);
    // The first text is cut off, the second is valid JSON but an array where an object is needed,
    // and the third is not JSON at all. All three count as broken as a whole, unlike a single bad
    // value.
    for (const char* broken : {"{\"fullscreen\": tru", "[1, 2, 3]", "\x01\x02 not json"}) {
        SCOPED_TRACE(broken);
        writeFile(file(), broken);
        LogCapture log;
        EXPECT_EQ(loadSettings(file()), Settings{});
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(file().string()), std::string::npos);
        fs::path aside = file();
        // The += operator appends to the file name itself; the / operator would make a path inside
        // a folder of that name.
        aside += ".broken";
        // From the second round on an older .broken file is already there, so this also shows that
        // the newest broken file replaces it.
        EXPECT_EQ(contentsOf(aside), broken) << "the player's file is kept";
        EXPECT_EQ(contentsOf(store), saved);
    }
    // The store is also read through UserDefault, to show that it still works as a store and not
    // just that its bytes are the same.
    engine::UserDefault::setDataFolder(folder_.path());
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("CATO"), 7);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("STAGE"), 3);
}

// Whatever the data folder holds in the settings' place, the start goes on with the defaults: a
// number the parser cannot hold, a FIFO that would block the read, a device that never ends, a folder.
TEST_F(SettingsFile, NoContentOfTheSettingsPlaceStopsTheStart) {
    const struct {
        const char* name;
        // The makers return void, which ASSERT_EQ needs. A failed assertion inside one leaves that
        // lambda but not the test.
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"float overflow", [](const fs::path& at) { writeFile(at, "{\"musicVolume\": 1e999}"); }},
        {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"a symbolic link to /dev/zero", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }},
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path aside = file();
        aside += ".broken";
        // What the case before kept aside has to go first, or the check for a kept file could pass
        // on the old one. remove_all is used because it may be a folder, and it removes a symbolic
        // link without following it.
        fs::remove_all(aside);
        c.make(file());
        LogCapture log;
        EXPECT_EQ(loadSettings(file()), Settings{});
        EXPECT_EQ(log.lines().size(), 1u);
        // symlink_status looks at the link itself, so this asks whether the link was moved and not
        // whether its target exists.
        EXPECT_TRUE(fs::exists(fs::symlink_status(aside))) << "kept aside";
        // The place must be free again. The next case also needs this, since mkfifo and
        // create_symlink fail when the name is taken.
        EXPECT_FALSE(fs::exists(fs::symlink_status(file())));
    }
}

// A write of the settings killed half way leaves its temporary file; the next load removes it, and
// nothing else.
TEST_F(SettingsFile, TemporaryFilesOfAKilledSaveAreRemovedAtLoad) {
    const std::string temporary = std::string(Settings::kFileName) + engine::kTemporarySuffix;
    // The ending a1B2c3 has six characters and marks a leftover to remove. The eight characters of
    // toolong1 do not fit that pattern, so that file has to stay although it starts the same way.
    writeFile(folder_.path() / (temporary + "a1B2c3"), "{\"fullscreen\": tr");
    writeFile(folder_.path() / (temporary + "toolong1"), "kept");
    // The result is ignored: there is no settings file here, and the test is about the clean-up
    // that loading does.
    loadSettings(file());
    EXPECT_FALSE(fs::exists(folder_.path() / (temporary + "a1B2c3")));
    EXPECT_TRUE(fs::exists(folder_.path() / (temporary + "toolong1")));
}

TEST(SettingsCommandLine, ResetSettingsIsAnOption) {
    EXPECT_FALSE(parseCommandLine({}).options->resetSettings);
    auto result = parseCommandLine({"--reset-settings"});
    // Checked before options is dereferenced, so a refused command line shows its error text.
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_TRUE(result.options->resetSettings);
}

}  // namespace
