// The editor's popups by keyboard alone and by gamepad alone, through the window's input translator:
// "my stages" opened from the bar, a stage of the player's and a game stage reached by the arrows and
// opened, the list closed by back; a stage played and cleared, the share screen opened, its buttons
// reached and pressed, and back closing it, the editor's own focus untouched meanwhile. Also: the
// files a player picks (the browser's upload) open through the loader's checks.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/ShownText.h"
#include "editor/EditorScreen.h"
#include "editor/EditorSession.h"
#include "editor/MyStagesList.h"
#include "editor/StageFiles.h"
#include "editor/StageModel.h"
#include "engine/input/MenuKeyHandler.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/service/FileHandOver.h"
#include "engine/service/RegularFile.h"
#include "engine/service/UserDefault.h"
#include "run/gameRun.h"
#include "tests/game/screens/MenuControls.h"
#include "tests/game/screens/TranslatedInput.h"
#include "ui/SharePop.h"

namespace {

using engine::MenuCommand;

constexpr int kOpenButton = 2;  // the bar's third button, right of Title and New
constexpr int kPlayButton = 10;
constexpr int kShareButton = 12;
constexpr int kMaxFramesToClear = 900;
// A stage of the player's: the new stage's run-up and finish, and one box high above the courier.
constexpr const char* kPlayerStage = "stage-1.txt";

// Stage 1's first two lines: a run-up, a box, the finish.
const std::string kSmallStage =
    "-1,353.5,0,707,0;1,769,258,24,24;999,712,246,0,0\n"
    "-1,203.5,0,407,0;1,469,258,24,24;999,412,246,0,0\n";

class EditorInput : public TranslatedInput {
protected:
    void SetUp() override {
        TranslatedInput::SetUp();
        editor::editorSession() = editor::EditorSession{};
        game().engine().runScene(EditorScreen::scene());
        frames(2);
    }
    void TearDown() override {
        editor::editorSession() = editor::EditorSession{};
        TranslatedInput::TearDown();
    }

    EditorScreen* editorScreen() const { return screen<EditorScreen>(); }
    engine::Menu* barMenu() const {
        for (engine::Node* child : editorScreen()->getChildren()) {
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) return menu;
        }
        return nullptr;
    }
    engine::MenuItemSprite* barButton(int index) const {
        return static_cast<engine::MenuItemSprite*>(
            barMenu()->getChildren().at(static_cast<std::size_t>(index)));
    }
    MyStagesList* myStages() const {
        return dynamic_cast<MyStagesList*>(editorScreen()->getChildByTag(MyStagesList::kTag));
    }
    SharePop* sharePop() const {
        return dynamic_cast<SharePop*>(editorScreen()->getChildByTag(SharePop::kTag));
    }
    // The text on a button of the editor's or its popups' menus (its face's label).
    static std::string textOf(const engine::MenuItemSprite* item) {
        for (const engine::Node* child : item->getNormalImage()->getChildren()) {
            if (const auto* label = dynamic_cast<const engine::Label*>(child)) return label->getString();
        }
        return "";
    }
    static std::string focusedText(engine::Menu* menu) { return textOf(menu->getFocusedItem()); }
    static std::string stageText(const std::string& text) {
        std::string error;
        const std::optional<editor::StageModel> model = editor::StageModel::fromText(text, "test", error);
        EXPECT_TRUE(model) << error;
        return model ? model->toText() : "";
    }
};

class EditorKeysAndPad : public EditorInput, public ::testing::WithParamInterface<Controls> {
protected:
    void menu(MenuCommand command) {
        press([command](bool down) { return GetParam().menu(down, command); });
    }
    // Moves the bar's focus from where it is to its button `index` (the bar is one row).
    void focusBarButton(int index) {
        while (barMenu()->getFocusedItem() != barButton(index)) {
            engine::MenuItemSprite* before = barMenu()->getFocusedItem();
            menu(before->getPositionX() < barButton(index)->getPositionX() ? MenuCommand::Right
                                                                           : MenuCommand::Left);
            ASSERT_NE(barMenu()->getFocusedItem(), before) << "the focus is stuck on " << textOf(before);
        }
    }
};

TEST_P(EditorKeysAndPad, MyStagesOpensAStageOfThePlayersAndAGameStageAndBackClosesIt) {
    const std::string playerText = editor::StageModel::newStage().toText();
    game().writeStage(2, kSmallStage);
    const editor::StageFiles files(engine::UserDefault::storeFile().parent_path());
    ASSERT_EQ(files.write(kPlayerStage, playerText), "");

    focusBarButton(kOpenButton);
    menu(MenuCommand::Press);
    ASSERT_NE(myStages(), nullptr) << "Open, pressed by " << GetParam().name;
    EXPECT_EQ(engine::menuWithKeyFocus(), myStages()->menu()) << "my stages takes the keys";
    EXPECT_EQ(focusedText(myStages()->menu()), kPlayerStage) << "the focus starts on the player's stage";
    menu(MenuCommand::Press);
    EXPECT_EQ(myStages(), nullptr);
    EXPECT_EQ(editor::editorSession().fileName, kPlayerStage);
    EXPECT_EQ(editor::editorSession().edit.model().toText(), playerText);
    EXPECT_EQ(engine::menuWithKeyFocus(), barMenu()) << "the bar has the keys again";

    // Down from the player's stages reaches the game's; Right moves along them.
    menu(MenuCommand::Press);  // the focus stayed on Open
    ASSERT_NE(myStages(), nullptr);
    menu(MenuCommand::Down);
    EXPECT_EQ(focusedText(myStages()->menu()), tr("editor.gameStage", {1}));
    menu(MenuCommand::Right);
    ASSERT_EQ(focusedText(myStages()->menu()), tr("editor.gameStage", {2}));
    menu(MenuCommand::Press);
    EXPECT_EQ(myStages(), nullptr);
    EXPECT_EQ(editor::editorSession().edit.model().toText(), kSmallStage);
    EXPECT_EQ(editor::editorSession().fileName, "") << "a game stage opens as a copy";

    // Back closes the list and leaves the editor where it was.
    menu(MenuCommand::Press);
    ASSERT_NE(myStages(), nullptr);
    menu(MenuCommand::Down);
    menu(MenuCommand::Back);
    EXPECT_EQ(myStages(), nullptr) << "back closed my stages";
    EXPECT_EQ(editorScreen()->getParent(), game().engine().director().getRunningScene())
        << "still the editor";
    EXPECT_EQ(barMenu()->getFocusedItem(), barButton(kOpenButton));
}

TEST_P(EditorKeysAndPad, TheShareScreenOfAClearTakesTheKeysUntilBackClosesIt) {
    focusBarButton(kPlayButton);
    menu(MenuCommand::Press);
    ASSERT_TRUE(editorScreen()->isPlaying());
    press(GetParam().jump);  // the touch that starts the run
    EditorScreen* screen = editorScreen();
    ASSERT_TRUE(game().stepUntil([screen] { return !screen->isPlaying(); }, kMaxFramesToClear));
    ASSERT_TRUE(editor::editorSession().hasClear()) << screen->statusText();

    focusBarButton(kShareButton);
    menu(MenuCommand::Press);
    SharePop* share = sharePop();
    ASSERT_NE(share, nullptr) << "Share, pressed by " << GetParam().name;
    EXPECT_EQ(engine::menuWithKeyFocus(), share->menu())
        << "the share screen takes the keys, not the bar behind";
    EXPECT_EQ(focusedText(share->menu()), tr("share.save"));
    menu(MenuCommand::Press);
    ASSERT_FALSE(share->savedFile().empty()) << share->note();
    EXPECT_TRUE(std::filesystem::exists(share->savedFile()));
    EXPECT_EQ(share->note(), tr("share.saved") + "\n" + share->savedFile());

    menu(MenuCommand::Down);
    EXPECT_EQ(focusedText(share->menu()), tr("share.copy"));
    menu(MenuCommand::Press);
    EXPECT_TRUE(share->note() == tr("share.copied") || share->note() == tr("share.notCopied"))
        << share->note();
    menu(MenuCommand::Down);
    EXPECT_EQ(focusedText(share->menu()), tr("share.close"));
    menu(MenuCommand::Up);
    menu(MenuCommand::Up);
    EXPECT_EQ(focusedText(share->menu()), tr("share.save"));
    EXPECT_EQ(barMenu()->getFocusedItem(), barButton(kShareButton))
        << "the arrows did not move the bar's focus";

    menu(MenuCommand::Back);
    EXPECT_EQ(sharePop(), nullptr) << "back closed the share screen";
    EXPECT_EQ(editorScreen(), screen) << "and only it";
    EXPECT_EQ(engine::menuWithKeyFocus(), barMenu());

    // Its Close button, reached by the arrows, closes it too.
    menu(MenuCommand::Press);
    ASSERT_NE(sharePop(), nullptr);
    menu(MenuCommand::Down);
    menu(MenuCommand::Down);
    menu(MenuCommand::Press);
    EXPECT_EQ(sharePop(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Controls, EditorKeysAndPad, ::testing::Values(kKeyboard, kGamepad),
                         [](const auto& info) { return std::string(info.param.name); });

// A file the player picked (in the browser, an upload) opens only as the loader reads it, unmended;
// one that does not keeps the stage as it was and says why, naming the file.
struct PickedFileCase {
    const char* name;
    std::string bytes;
    bool opens;
    std::string said;  // in the line under the view (the file's name, for a refusal)
};

void PrintTo(const PickedFileCase& picked, std::ostream* out) {
    *out << picked.name;
}

class PickedFile : public EditorInput, public ::testing::WithParamInterface<PickedFileCase> {};

TEST_P(PickedFile, OpensThroughTheLoadersChecks) {
    const PickedFileCase& picked = GetParam();
    editor::editorSession().fileName = kPlayerStage;
    const std::string before = editor::editorSession().edit.model().toText();
    engine::fileHandOver::arrive(
        {picked.name, std::vector<unsigned char>(picked.bytes.begin(), picked.bytes.end())});
    frames(1);
    EXPECT_FALSE(engine::fileHandOver::takeArrived()) << "the editor took it";
    const std::string& status = editorScreen()->statusText();
    EXPECT_NE(status.find(picked.said), std::string::npos) << status;
    if (picked.opens) {
        EXPECT_EQ(editor::editorSession().edit.model().toText(), stageText(picked.bytes));
        EXPECT_EQ(editor::editorSession().fileName, "") << "saved under a name of the game's own";
    } else {
        EXPECT_EQ(editor::editorSession().edit.model().toText(), before);
        EXPECT_EQ(editor::editorSession().fileName, kPlayerStage);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, PickedFile,
    ::testing::Values(PickedFileCase{"mine.txt", kSmallStage, true, ""},
                      PickedFileCase{"broken.txt", "0,400,nan,48,24;\n", false, "broken.txt"},
                      PickedFileCase{"huge.txt", std::string(engine::kStageFileLimit + 1, '0'), false,
                                     "huge.txt: "}),
    [](const auto& info) {
        std::string name = info.param.name;
        return name.substr(0, name.find('.'));
    });

}  // namespace
