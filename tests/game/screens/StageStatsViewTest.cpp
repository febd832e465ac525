// The stats view from the stage select: opened by touch, by the mouse, by keys and by pad, showing what the
// stats file holds, its plot drawn; a stats file that cannot be read is kept aside and the view starts
// afresh.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "data/GameGlobals.h"
#include "data/StageStatsFile.h"
#include "data/UtilsImage.h"
#include "engine/platform/Director.h"
#include "engine/platform/Image.h"
#include "engine/platform/sdl/SdlInputTranslator.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "screens/mainSeen.h"
#include "support/TextFiles.h"
#include "tests/game/run/obstacles/ObstacleFixture.h"
#include "tests/game/run/stageend/StageEndFixture.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/game/screens/SdlEvents.h"
#include "ui/StageStatsPop.h"

namespace {

constexpr int kPopupFrames = 3;
constexpr float kStageDeathX = 60.0f;  // world units: the recorded deaths, in place 6
constexpr int kMaxFocusMoves = 8;

// Stage 1: two boxes (x 25 … 35 and 70 … 90) and the finish line at x 120 (world units).
std::string stageOneText() {
    return stageRecord(1, 30, 40, 9.6f, 4.8f) + stageRecord(1, 80, 40, 20, 9.6f) +
           finishLine(StageEndFixture::kLineX, StageEndFixture::kLowBoxY) + "\n";
}

class StageStatsView : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ASSERT_TRUE(UtilsImage::loadImageByPlist("pc"));
        game().writeStage(1, stageOneText());
        game().writeStage(2, finishLine(StageEndFixture::kLineX, StageEndFixture::kLowBoxY) + "\n");
        StageStatsFile::forget();
    }
    // Three plain attempts of stage 1 (two deaths, one clear) and a practice death.
    static void recordStageOne() {
        StageStatsFile& stats = StageStatsFile::current();
        ASSERT_TRUE(stats.record(0, false, {AttemptEnd::Kind::Died, kStageDeathX, 600}));
        ASSERT_TRUE(stats.record(0, false, {AttemptEnd::Kind::Died, kStageDeathX + 2.0f, 660}));
        ASSERT_TRUE(stats.record(0, false, {AttemptEnd::Kind::Cleared, 120.0f, 1500}));
        ASSERT_TRUE(stats.record(0, true, {AttemptEnd::Kind::Died, 90.0f, 240}));
        StageStatsFile::forget();  // the view reads what is on disk
    }
    mainSeen& openSelect() {
        game().engine().runScene(mainSeen::scene());
        return *screen<mainSeen>();
    }
    static engine::MenuItemSprite* statsButton(const mainSeen& select) {
        return static_cast<engine::MenuItemSprite*>(
            select.stageMenu->getChildByTag(mainSeen::kTagStatsButton));
    }
    static StageStatsPop* popupOf(const mainSeen& select) {
        return dynamic_cast<StageStatsPop*>(select.getChildByTag(StageStatsPop::kTag));
    }
    static std::string shown(const StageStatsPop& popup, StageStatsPop::Row row, bool isPractice = false) {
        return popup.valueLabel(row, isPractice)->getString();
    }
    static engine::MenuItemSprite* popupItem(const StageStatsPop& popup, int index) {
        return static_cast<engine::MenuItemSprite*>(
            popup.getMenu()->getChildren().at(static_cast<std::size_t>(index)));
    }
    static void expectStageOneShown(const StageStatsPop& popup) {
        EXPECT_EQ(popup.getStageNumber(), 1);
        EXPECT_EQ(shown(popup, StageStatsPop::kAttempts), "3");
        EXPECT_EQ(shown(popup, StageStatsPop::kDeaths), "2");
        EXPECT_EQ(shown(popup, StageStatsPop::kClears), "1");
        EXPECT_EQ(shown(popup, StageStatsPop::kBestDistance), "100%");
        EXPECT_EQ(shown(popup, StageStatsPop::kTimePlayed), "0:46");  // 2760 frames
        EXPECT_EQ(shown(popup, StageStatsPop::kAttempts, true), "1");
        EXPECT_EQ(shown(popup, StageStatsPop::kDeaths, true), "1");
        EXPECT_EQ(shown(popup, StageStatsPop::kBestDistance, true), "75%");  // 90 of 120
        EXPECT_EQ(popup.silhouetteBoxCount(), 2);
        EXPECT_EQ(popup.barCount(), 2);  // the plain deaths' place and the practice one's
    }
};

// A finger's tap, or a click of the mouse through the window's input translator.
enum class Pointer { Finger, Mouse };

const char* nameOf(Pointer pointer) {
    return pointer == Pointer::Finger ? "Finger" : "Mouse";
}

void PrintTo(Pointer pointer, std::ostream* out) {
    *out << nameOf(pointer);
}

class StageStatsByPointer : public StageStatsView, public ::testing::WithParamInterface<Pointer> {
protected:
    void press(const engine::Node* node) {
        if (GetParam() == Pointer::Finger) {
            tapOn(node);
            return;
        }
        const engine::Vec2 at = centreOf(node);
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(at.x);
            e.button.y = static_cast<int>(kWindow.height - at.y);  // the window's y grows downward
            std::vector<engine::PlatformEvent> out;
            translator.translate(e, kWindow, out);
            for (const engine::PlatformEvent& report : out)
                engine::Director::getInstance()->handlePlatformEvent(report);
            frames(1);
        }
    }
    static constexpr engine::Size kWindow{960.0f, 640.0f};
    engine::SdlInputTranslator translator;
};

TEST_P(StageStatsByPointer, OpensOnTheRecordedNumbersAndGoesToTheNextStage) {
    recordStageOne();
    mainSeen& select = openSelect();
    press(statsButton(select));
    frames(kPopupFrames);
    StageStatsPop* popup = popupOf(select);
    ASSERT_NE(popup, nullptr);
    expectStageOneShown(*popup);
    // The stage select's buttons are off while it is shown.
    press(select.stageMenu->getChildByTag(2));
    frames(kPopupFrames);
    ASSERT_EQ(screen<mainSeen>(), &select);

    press(popupItem(*popup, 2));  // next
    frames(kPopupFrames);
    EXPECT_EQ(popup->getStageNumber(), 2);
    EXPECT_EQ(shown(*popup, StageStatsPop::kAttempts), "0");
    EXPECT_EQ(shown(*popup, StageStatsPop::kBestDistance), "-");
    EXPECT_EQ(popup->barCount(), 0);
    press(popupItem(*popup, 2));  // stage 3 is locked: it stays on stage 2
    frames(kPopupFrames);
    EXPECT_EQ(popup->getStageNumber(), 2);
    press(popupItem(*popup, 0));  // previous
    frames(kPopupFrames);
    EXPECT_EQ(popup->getStageNumber(), 1);

    press(popupItem(*popup, 1));  // close
    frames(kPopupFrames);
    EXPECT_EQ(popupOf(select), nullptr);
    press(statsButton(select));  // the screen's buttons answer again
    frames(kPopupFrames);
    EXPECT_NE(popupOf(select), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Pointer, StageStatsByPointer, ::testing::Values(Pointer::Finger, Pointer::Mouse),
                         [](const ::testing::TestParamInfo<Pointer>& info) {
                             return std::string(nameOf(info.param));
                         });

// Broken, oversized and wrong-typed files: each kept aside as it was, and the game starts afresh.
TEST_F(StageStatsView, AnUnreadableStatsFileIsKeptAsideAndTheViewStartsAfresh) {
    const std::string cases[] = {
        "{\"version\": 1, \"stages\": {\"1\": {\"plain\": {\"attempts\": 3",
        "{\"version\": 1, \"stages\": {}}" + std::string(StageStatsFile::kFileLimit, ' '),
        R"({"version": 1, "stages": {"1": {"plain": {"attempts": "three"}}}})",
    };
    const std::filesystem::path folder = game().engine().dataFolder();
    const std::filesystem::path file = folder / StageStatsFile::kFileName;
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.substr(0, 60));
        std::filesystem::remove(folder / "stage-stats.json.corrupt-1");
        writeFile(file, bytes);
        StageStatsFile::forget();
        mainSeen& select = openSelect();
        frames(1);
        tapOn(statsButton(*screen<mainSeen>()));
        frames(kPopupFrames);
        StageStatsPop* popup = popupOf(*screen<mainSeen>());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(shown(*popup, StageStatsPop::kAttempts), "0");
        EXPECT_EQ(contentsOf(folder / "stage-stats.json.corrupt-1"), bytes);
        EXPECT_FALSE(std::filesystem::exists(file));
        (void)select;
    }
    // Afresh, and written again at the next attempt's end.
    ASSERT_TRUE(StageStatsFile::current().record(0, false, {AttemptEnd::Kind::Died, 40.0f, 90}));
    StageStatsFile::forget();
    EXPECT_EQ(StageStatsFile::current().of(0).plain.deaths, 1);
}

// The view drawn: the silhouette's dark boxes and the deaths' red bar where the deaths were.
TEST(StageStatsViewPicture, ThePlotShowsTheDeathsOverTheStagesSilhouette) {
    resetGameGlobals();
    support::GameHarness game(support::HeadlessEngine::Drawing::Gpu);
    game.writeStage(1, stageOneText());
    ASSERT_TRUE(UtilsImage::loadImageByPlist("pc"));
    StageStatsFile::forget();
    ASSERT_TRUE(StageStatsFile::current().record(0, false, {AttemptEnd::Kind::Died, kStageDeathX, 600}));
    game.engine().runScene(mainSeen::scene());
    game.stepFrames(1);
    auto* select = dynamic_cast<mainSeen*>(game.engine().director().getRunningScene()->getChildren()[0]);
    ASSERT_NE(select, nullptr);
    StageStatsPop* popup = StageStatsPop::create(1, nullptr, nullptr);
    ASSERT_NE(popup, nullptr);
    select->addChild(popup, StageStatsPop::kZOrder, StageStatsPop::kTag);
    game.stepFrames(1);
    engine::Image picture;
    ASSERT_TRUE(game.engine().capture(picture));
    ASSERT_EQ(picture.width, 960);
    // Design y grows upward, the picture's downward. The strip spans x 110 … 850 for the 120 of the
    // stage: the death place 60 … 70 lies at x 480 … 542, its bar just above the strip (y 184).
    auto pixel = [&](float x, float y) { return picture.at(static_cast<int>(x), 640 - static_cast<int>(y)); };
    const engine::Image::Pixel bar = pixel(510.0f, 200.0f);
    EXPECT_GT(bar.r, 150) << "a red bar where the deaths were";
    EXPECT_LT(bar.g, 80);
    const engine::Image::Pixel besideBar = pixel(330.0f, 200.0f);
    EXPECT_GT(besideBar.g, 150) << "no bar where no one died";
    // The taller box (x 70 … 90 of the stage, x 542 … 665) fills the strip's height; its colour is dark.
    const engine::Image::Pixel box = pixel(600.0f, 145.0f);
    EXPECT_LT(box.r + box.g + box.b, 200) << "the stage's box in the silhouette";
}

// The same by keys and by pad, through the window's input translator.
struct Controls {
    const char* name;
    SDL_Event (*down)(bool);
    SDL_Event (*right)(bool);
    SDL_Event (*press)(bool);
    SDL_Event (*back)(bool);
};

void PrintTo(const Controls& controls, std::ostream* out) {
    *out << controls.name;
}

const Controls kControls[] = {
    {"Keyboard", [](bool d) { return keyEvent(d, SDL_SCANCODE_DOWN); },
     [](bool d) { return keyEvent(d, SDL_SCANCODE_RIGHT); },
     [](bool d) { return keyEvent(d, SDL_SCANCODE_RETURN); },
     [](bool d) { return keyEvent(d, SDL_SCANCODE_ESCAPE); }},
    {"Gamepad", [](bool d) { return padEvent(d, SDL_CONTROLLER_BUTTON_DPAD_DOWN); },
     [](bool d) { return padEvent(d, SDL_CONTROLLER_BUTTON_DPAD_RIGHT); },
     [](bool d) { return padEvent(d, SDL_CONTROLLER_BUTTON_A); },
     [](bool d) { return padEvent(d, SDL_CONTROLLER_BUTTON_B); }},
};

class StageStatsByKeys : public StageStatsView, public ::testing::WithParamInterface<Controls> {
protected:
    void press(SDL_Event (*event)(bool)) {
        for (bool down : {true, false}) {
            std::vector<engine::PlatformEvent> out;
            translator.translate(event(down), engine::Size(960.0f, 640.0f), out);
            for (const engine::PlatformEvent& report : out)
                engine::Director::getInstance()->handlePlatformEvent(report);
            frames(1);
        }
    }
    engine::SdlInputTranslator translator;
};

TEST_P(StageStatsByKeys, TheFocusReachesTheStatsButtonAndTheViewAnswers) {
    recordStageOne();
    mainSeen& select = openSelect();
    frames(1);
    for (int i = 0; i < kMaxFocusMoves && select.stageMenu->getFocusedItem() != statsButton(select); ++i) {
        press(GetParam().down);
    }
    ASSERT_EQ(select.stageMenu->getFocusedItem(), statsButton(select));
    press(GetParam().press);
    frames(kPopupFrames);
    StageStatsPop* popup = popupOf(select);
    ASSERT_NE(popup, nullptr);
    expectStageOneShown(*popup);
    ASSERT_EQ(popup->getMenu()->getFocusedItem(), popupItem(*popup, 1)) << "the focus starts on Close";

    press(GetParam().right);
    press(GetParam().press);
    EXPECT_EQ(popup->getStageNumber(), 2);
    press(GetParam().back);
    frames(kPopupFrames);
    EXPECT_EQ(popupOf(select), nullptr);
}

INSTANTIATE_TEST_SUITE_P(KeysAndPad, StageStatsByKeys, ::testing::ValuesIn(kControls),
                         [](const ::testing::TestParamInfo<Controls>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
