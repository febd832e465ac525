// The whole game by keyboard alone and by gamepad alone, through the window's input translator: the
// title, options and back, stage select with a locked stage refused, the prologue, the run with its
// pause, the result and Continue, back to the title and the quit question. Also: the window losing
// the focus pauses a run, and the letterbox bars take no clicks.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "data/GameGlobals.h"
#include "data/ShownText.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/ViewFit.h"
#include "engine/platform/sdl/SdlInputTranslator.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "mechanics/RunConstants.h"
#include "run/gameRun.h"
#include "screens/MissionPanel.h"
#include "screens/jumpScene.h"
#include "screens/mainSeen.h"
#include "screens/prologSeen.h"
#include "support/Hangul.h"
#include "support/HeadlessEngine.h"
#include "tests/game/run/stageend/StageEndFixture.h"
#include "tests/game/screens/MenuControls.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/game/screens/SdlEvents.h"
#include "tests/game/screens/TranslatedInput.h"
#include "ui/KeyHint.h"
#include "ui/optionPop.h"
#include "ui/pausePop.h"
#include "ui/resultPop.h"

namespace {

using engine::MenuCommand;

// messagePopups recognises the quit question on the title by this tag.
constexpr int kTagMessagePopup = 1000;
// The wait between opening a popup and the next input to it or look at it, where a test allows
// one.
constexpr int kPopupOpenFrames = 5;
// This and the next constant are upper limits for stepping until something happens, not expected
// durations; a wait ends as soon as its condition holds.
constexpr int kPrologueFrames = 900;
constexpr int kRunToResultFrames = 900;

// The whole game's screens through the translator.
class WholeGameInput : public TranslatedInput {
protected:
    // Stage files for every stage: a plain run to a finish line.
    void writeFinishStages() {
        // Files are numbered from 1, while NOWSTG and STGCL count from 0. More than stage 1 is
        // needed because Continue moves the run on to stage 2.
        for (int n = 1; n <= kStageCount; ++n) {
            game().writeStage(n, finishLine(StageEndFixture::kLineX, StageEndFixture::kLowBoxY) + "\n");
        }
    }
    static engine::MenuItemSprite* focusedOf(engine::Menu* menu) { return menu->getFocusedItem(); }
    static int messagePopups(const engine::Node& screen) {
        int count = 0;
        // Only direct children are counted, so a popup has to hang on the screen node itself to be
        // found.
        for (const engine::Node* child : screen.getChildren())
            count += child->getTag() == kTagMessagePopup ? 1 : 0;
        return count;
    }
    static engine::Menu* popupMenu(engine::Node* popup) {
        for (engine::Node* child : popup->getChildren()) {
            if (auto* found = dynamic_cast<engine::Menu*>(child)) return found;
        }
        return nullptr;
    }
    static optionPop* optionsOf(const jumpScene& title) {
        for (engine::Node* child : title.getChildren()) {
            if (auto* options = dynamic_cast<optionPop*>(child)) return options;
        }
        return nullptr;
    }
    static bool resultButtonsShown(const gameRun& run) {
        // Before the popup exists getChildByTag gives null, the cast keeps it null, and the answer
        // is simply false, so this can be polled from the first frame of a run.
        auto* popup = dynamic_cast<resultPop*>(run.getChildByTag(run::kTagResultPopup));
        const engine::Node* main =
            popup ? popup->resultMenu->getChildByTag(resultPop::kTagMainItem) : nullptr;
        // Visible alone is not enough: the button must have reached full scale with no action left
        // on it, so that the next press meets a settled menu.
        return main && main->isVisible() && main->getScale() == 1.0f && main->numberOfRunningActions() == 0;
    }
};

class KeysAndPad : public WholeGameInput, public ::testing::WithParamInterface<Controls> {
protected:
    void menu(MenuCommand command) {
        // press is handed a function that builds the event for down or up, so one command yields a
        // matching pair from whichever device the parameter names.
        press([command](bool down) { return GetParam().menu(down, command); });
    }
    void jump() { press(GetParam().jump); }
    void pause() { press(GetParam().pause); }
};

TEST_P(KeysAndPad, FromTheTitleToAClearedStageAndBackToTheQuitQuestion) {
    writeFinishStages();
    startTitle();
    frames(2);
    jumpScene* title = screen<jumpScene>();
    ASSERT_NE(title, nullptr);
    // The menu's children are taken by position: 0 is Start, and 1 is the options button used in
    // the letterbox test.
    engine::MenuItemSprite* start = static_cast<engine::MenuItemSprite*>(title->titleMenu->getChildren()[0]);
    EXPECT_EQ(focusedOf(title->titleMenu), start) << "the keys start on Start";

    // Options, and back out of them.
    menu(MenuCommand::Up);
    EXPECT_NE(focusedOf(title->titleMenu), start);
    menu(MenuCommand::Press);
    ASSERT_NE(optionsOf(*title), nullptr) << "the focused options button opened the options";
    // The switch is pressed twice and compared with this value, which shows it works both ways and
    // leaves the global setting as it was found.
    const int music = MUSIC;
    menu(MenuCommand::Press);  // the options popup starts on the music switch
    EXPECT_NE(MUSIC, music);
    menu(MenuCommand::Press);
    EXPECT_EQ(MUSIC, music);
    menu(MenuCommand::Back);
    EXPECT_EQ(optionsOf(*title), nullptr) << "back closed the options";
    // The steps that follow drive this same menu, so closing the popup must have left it
    // registered for input again.
    EXPECT_TRUE(engine::TouchDispatcher::getInstance()->isRegistered(title->titleMenu));

    // Stage select.
    menu(MenuCommand::Down);
    EXPECT_EQ(focusedOf(title->titleMenu), start);
    menu(MenuCommand::Press);
    mainSeen* select = stepUntilScreen<mainSeen>();
    ASSERT_NE(select, nullptr);
    frames(1);
    // The tag of a stage button is its stage number, so tag 1 belongs to stage index 0.
    EXPECT_EQ(focusedOf(select->stageMenu)->getTag(), 1);
    menu(MenuCommand::Right);
    menu(MenuCommand::Right);
    // Two steps right from stage 1 land on stage 3. The focus may rest on a locked button; it is
    // the press that must do nothing.
    engine::MenuItemSprite* locked = focusedOf(select->stageMenu);
    ASSERT_EQ(locked->getTag(), 3);
    EXPECT_FALSE(locked->isEnabled());
    menu(MenuCommand::Press);
    // A few frames pass before the check, so that a change of screen that takes a moment to come
    // through would be noticed.
    frames(5);
    EXPECT_EQ(screen<mainSeen>(), select) << "the locked stage 3 was refused";
    EXPECT_EQ(NOWSTG, 0);
    menu(MenuCommand::Left);
    menu(MenuCommand::Left);
    EXPECT_EQ(focusedOf(select->stageMenu)->getTag(), 1);
    menu(MenuCommand::Press);

    // The prologue, then the run of stage 1.
    ASSERT_NE(stepUntilScreen<prologSeen>(), nullptr);
    // No key is sent here: the prologue runs to its end and brings up the run by itself, hence the
    // longer limit.
    gameRun* run = stepUntilScreen<gameRun>(kPrologueFrames);
    ASSERT_NE(run, nullptr);
    jump();
    EXPECT_TRUE(run->status.isStart) << "the jump key started the run";

    // Pause and resume.
    pause();
    ASSERT_NE(run->getChildByTag(run::kTagPausePopup), nullptr);
    EXPECT_TRUE(run->status.isPaused);
    // The popup gets its opening frames before Back is sent to it.
    frames(kPopupOpenFrames);
    menu(MenuCommand::Back);
    EXPECT_EQ(run->getChildByTag(run::kTagPausePopup), nullptr) << "back resumed";
    EXPECT_FALSE(run->status.isPaused);

    // To the result, and Continue.
    ASSERT_TRUE(game().stepUntil([run] { return resultButtonsShown(*run); }, kRunToResultFrames));
    // The flag of stage 1 sits at index 0, and it is already set while the result is showing,
    // before Continue is pressed.
    EXPECT_EQ(STGCL[0], 1);
    menu(MenuCommand::Press);
    // Continue closes the popup and goes on in the same gameRun object, which is why the run
    // pointer stays in use below.
    EXPECT_EQ(run->getChildByTag(run::kTagResultPopup), nullptr);
    EXPECT_EQ(NOWSTG, 1) << "Continue took the run to stage 2";

    // Pause, Main, the title; the quit question opens once, closes, and quits.
    pause();
    // From this line on the local variable hides the method pause(), so the pause command has to
    // be sent before it.
    auto* pause = dynamic_cast<pausePop*>(run->getChildByTag(run::kTagPausePopup));
    ASSERT_NE(pause, nullptr);
    frames(kPopupOpenFrames);
    menu(MenuCommand::Up);
    menu(MenuCommand::Left);
    // Up and then Left from the popup's starting focus reach the first child of the menu, which
    // leads back to the title.
    EXPECT_EQ(focusedOf(pause->pauseMenu), pause->pauseMenu->getChildren()[0]) << "Main";
    menu(MenuCommand::Press);
    // The earlier title is gone by now, so the pointer is fetched anew before it is used.
    title = stepUntilScreen<jumpScene>();
    ASSERT_NE(title, nullptr);
    frames(1);
    menu(MenuCommand::Back);
    EXPECT_EQ(messagePopups(*title), 1);
    frames(kPopupOpenFrames);
    // With the question open, Back must close it. Without that, a second question would be stacked
    // on the first and the count would be 2.
    menu(MenuCommand::Back);
    EXPECT_EQ(messagePopups(*title), 0) << "back answered the question instead of asking again";
    menu(MenuCommand::Back);
    frames(kPopupOpenFrames);
    ASSERT_EQ(messagePopups(*title), 1);
    // The focus does not start on the quitting button, so a single Press would not end the game;
    // Left moves to it first.
    menu(MenuCommand::Left);
    menu(MenuCommand::Press);
    EXPECT_TRUE(engine::Director::getInstance()->hasEnded()) << "the first button of the question quits";
}

// What of `node` and its visible children is Korean: a text with Hangul, or a picture shown in its
// Korean form although it has an English one (a sheet frame, or an image of the asset root).
void addKoreanLeft(const engine::Node* node, std::vector<std::string>& left) {
    // A hidden node ends the walk for its whole subtree, so a caller must wait until what it wants
    // checked is visible.
    if (!node->isVisible()) return;
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
        if (support::hasHangul(label->getString())) left.push_back("text \"" + label->getString() + "\"");
    }
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    if (sprite && sprite->displayFrame()) {
        const std::string& name = sprite->displayFrame()->getName();
        // The English form is found by name: "images/img_ui_main3.png" becomes
        // "images/img_ui_main3_en.png". A picture already in its English form would need a name
        // ending in "_en_en.png" to be reported.
        const std::string english = name.substr(0, name.rfind(".png")) + "_en.png";
        // A slash marks the name as a file path under the asset root, looked up on disk; a name
        // without one is a sheet frame, looked up in the frame cache.
        const bool isImage = name.find('/') != std::string::npos;
        const bool hasEnglish = isImage
                                    ? std::filesystem::exists(support::HeadlessEngine::assetRoot() / english)
                                    : engine::SpriteFrameCache::getInstance()->hasFrame(english);
        // A picture without an English counterpart is passed over, since it is shown in both
        // languages.
        if (hasEnglish) left.push_back("picture " + name);
    }
    for (const engine::Node* child : node->getChildren()) addKoreanLeft(child, left);
}

std::vector<std::string> koreanLeft(const engine::Node* screen) {
    std::vector<std::string> left;
    addKoreanLeft(screen, left);
    return left;
}

// The whole way of the test above in English: no screen and no popup shows a Korean word.
TEST_P(KeysAndPad, InEnglishNoScreenShowsKorean) {
    // The language is set before the title is built, so every screen of the walk is made with
    // English in force.
    ASSERT_TRUE(shownTexts::use(Language::English));
    writeFinishStages();
    startTitle();
    frames(2);
    jumpScene* title = screen<jumpScene>();
    ASSERT_NE(title, nullptr);
    // Comparing with an empty list, and not just asking for empty(), makes a failure print each
    // text and picture that was left.
    EXPECT_EQ(koreanLeft(title), std::vector<std::string>{}) << "the title";
    menu(MenuCommand::Up);
    menu(MenuCommand::Press);
    frames(kPopupOpenFrames);
    ASSERT_NE(optionsOf(*title), nullptr);
    EXPECT_EQ(koreanLeft(title), std::vector<std::string>{}) << "the options";
    menu(MenuCommand::Back);
    menu(MenuCommand::Down);
    menu(MenuCommand::Press);
    mainSeen* select = stepUntilScreen<mainSeen>();
    ASSERT_NE(select, nullptr);
    frames(1);
    EXPECT_EQ(koreanLeft(select), std::vector<std::string>{}) << "stage select";
    menu(MenuCommand::Press);

    prologSeen* prologue = stepUntilScreen<prologSeen>();
    ASSERT_NE(prologue, nullptr);
    // The walk skips hidden nodes, so checking before the panel appears would pass without having
    // looked at it.
    ASSERT_TRUE(game().stepUntil([prologue] { return prologue->panelImage->isVisible(); }, kPrologueFrames));
    EXPECT_EQ(koreanLeft(prologue), std::vector<std::string>{}) << "the prologue";
    gameRun* run = stepUntilScreen<gameRun>(kPrologueFrames);
    ASSERT_NE(run, nullptr);
    frames(2);
    EXPECT_EQ(koreanLeft(run), std::vector<std::string>{}) << "the run waiting with its key hint";
    jump();
    pause();
    frames(kPopupOpenFrames);
    ASSERT_NE(run->getChildByTag(run::kTagPausePopup), nullptr);
    EXPECT_EQ(koreanLeft(run), std::vector<std::string>{}) << "the pause";
    menu(MenuCommand::Back);
    // The result's buttons must be up and at rest for the same reason: a hidden one would escape
    // the check.
    ASSERT_TRUE(game().stepUntil([run] { return resultButtonsShown(*run); }, kRunToResultFrames));
    EXPECT_EQ(koreanLeft(run), std::vector<std::string>{}) << "the result";

    menu(MenuCommand::Press);  // Continue, then Main from the pause
    pause();
    frames(kPopupOpenFrames);
    menu(MenuCommand::Up);
    menu(MenuCommand::Left);
    menu(MenuCommand::Press);
    title = stepUntilScreen<jumpScene>();
    ASSERT_NE(title, nullptr);
    frames(1);
    menu(MenuCommand::Back);
    frames(kPopupOpenFrames);
    // The question has to be there before the check, or an empty list would only speak for the
    // title.
    ASSERT_EQ(messagePopups(*title), 1);
    EXPECT_EQ(koreanLeft(title), std::vector<std::string>{}) << "the quit question";
    shownTexts::forget();
}

// The check itself: in Korean it finds the Korean pictures and texts.
TEST_P(KeysAndPad, InKoreanTheTitleShowsItsKoreanPictures) {
    startTitle();
    frames(2);
    const std::vector<std::string> left = koreanLeft(screen<jumpScene>());
    // One known Korean picture is enough to show that the walk does find them, which gives the
    // empty lists of the English test their meaning.
    EXPECT_NE(std::find(left.begin(), left.end(), "picture images/img_ui_main3.png"), left.end());
}

// Each test of the suite runs once per device, and the device's name becomes the suffix of the
// test's name, so the names have to differ.
INSTANTIATE_TEST_SUITE_P(Controls, KeysAndPad, ::testing::Values(kKeyboard, kGamepad),
                         [](const auto& info) { return std::string(info.param.name); });

using WindowInput = WholeGameInput;

TEST_F(WindowInput, LosingTheFocusPausesTheRunAndItStaysPaused) {
    writeFinishStages();
    // The run is started directly, without title and prologue, since only the window events matter
    // here.
    gameRun& run = game().startStage(1);
    game().touch(engine::TouchPhase::Began, 1, {880, 400});
    game().touch(engine::TouchPhase::Ended, 1, {880, 400}, 2);
    frames(3);
    // The focus is taken away from a run already under way, not from one still waiting for its
    // first input.
    ASSERT_TRUE(run.status.isStart);

    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(window);
    EXPECT_TRUE(run.status.isPaused);
    EXPECT_NE(run.getChildByTag(run::kTagPausePopup), nullptr);

    // Getting the focus back must not resume: the run would go on before the player has a hand on
    // the controls.
    window.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    send(window);
    frames(30);
    EXPECT_TRUE(run.status.isPaused) << "the run waits for the player";
    window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(window);
    // The popups are counted because getChildByTag returns a single node and could not tell one
    // pause from two.
    int popups = 0;
    for (const engine::Node* child : run.getChildren())
        popups += child->getTag() == run::kTagPausePopup ? 1 : 0;
    EXPECT_EQ(popups, 1) << "a second loss opens no second pause";
}

KeyHint* keyHintOf(gameRun& run) {
    // The hint is a direct child of the run, and null means the run has none.
    for (engine::Node* child : run.getChildren()) {
        if (auto* found = dynamic_cast<KeyHint*>(child)) return found;
    }
    return nullptr;
}

TEST_F(WindowInput, TheKeyHintShowsWhileTheRunWaitsForAKey) {
    writeFinishStages();
    gameRun& run = game().startStage(1);
    KeyHint* hint = keyHintOf(run);
    ASSERT_NE(hint, nullptr);
    // Called without a source, text() gives the keyboard wording; the gamepad has to be asked for.
    EXPECT_EQ(KeyHint::text(), "Space 점프 · → 발차기 · ↓ 슬라이드 · Return Auto · P/Escape 일시정지");
    EXPECT_EQ(KeyHint::text(engine::InputSource::Pad),
              "A 점프 · B 발차기 · ↓ 슬라이드 · Y Auto · Start 일시정지");
    frames(2);
    // The hint exists from the start of the run but stays hidden until a key or pad button has
    // been used, so a touch player does not see it.
    EXPECT_FALSE(hint->isVisible()) << "no key yet";

    auto key = [this](SDL_Scancode code) {
        send(keyEvent(true, code));
        frames(1);
        send(keyEvent(false, code));
        frames(1);
    };
    // Escape is the first key used and also opens the pause, which keeps the hint hidden; the
    // second Escape closes the pause and lets it show. This pair counts as key input without
    // starting the run.
    key(SDL_SCANCODE_ESCAPE);  // pause
    EXPECT_FALSE(hint->isVisible()) << "hidden under the pause";
    frames(kPopupOpenFrames);
    key(SDL_SCANCODE_ESCAPE);  // resume
    EXPECT_TRUE(hint->isVisible());
    key(SDL_SCANCODE_SPACE);
    EXPECT_TRUE(run.status.isStart);
    EXPECT_FALSE(hint->isVisible()) << "the run has begun";
}

// A pad player reads the pad's buttons, a keyboard player the keys, whichever was used last.
TEST_F(WindowInput, TheKeyHintNamesThePadsButtonsAfterAPadButton) {
    writeFinishStages();
    gameRun& run = game().startStage(1);
    KeyHint* hint = keyHintOf(run);
    ASSERT_NE(hint, nullptr);
    // The text is read from the label on screen and not from KeyHint::text, so the check covers
    // what the player sees. Without a label it is empty and matches neither wording.
    auto shownText = [hint] {
        for (engine::Node* child : hint->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
        }
        return std::string();
    };
    auto press = [this](const SDL_Event& down, const SDL_Event& up) {
        send(down);
        frames(1);
        send(up);
        frames(1);
    };
    // Start pauses and then resumes, which makes the pad the last device used while the run goes
    // on waiting.
    press(padEvent(true, SDL_CONTROLLER_BUTTON_START),
          padEvent(false, SDL_CONTROLLER_BUTTON_START));  // pause
    frames(kPopupOpenFrames);
    press(padEvent(true, SDL_CONTROLLER_BUTTON_START),
          padEvent(false, SDL_CONTROLLER_BUTTON_START));  // resume
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(shownText(), KeyHint::text(engine::InputSource::Pad));
    // One key is enough to switch the wording back; only the text is checked afterwards, not
    // whether the hint is still visible.
    press(keyEvent(true, SDL_SCANCODE_RIGHT), keyEvent(false, SDL_SCANCODE_RIGHT));
    EXPECT_EQ(shownText(), KeyHint::text(engine::InputSource::Keys));
}

// The prologue's mission panel tells how to play with the device last used, in the language the game
// speaks: the Korean panel for touches is its own picture; the keys (as bound) and the pad's buttons,
// and every English control, are written into the panel without them.
TEST_F(WindowInput, TheMissionPanelDescribesTheDeviceInHand) {
    using Texts = std::array<std::string, MissionPanel::kRows>;
    // The three rows stand for jump, kick and slide, in that order. The Korean touch rows are
    // empty because that picture already contains the words.
    struct Case {
        Language language;
        const char* touchPicture;
        Texts touch, keys, pad;
    };
    const Case cases[] = {
        {Language::Korean,
         "images/img_ui_pr1.png",
         {"", "", ""},
         {"Space 키", "→ 키", "↓ 키"},
         {"A 버튼", "B 버튼", "십자키 아래"}},
        {Language::English,
         "images/img_ui_pr1_plain_en.png",
         {"Touch the left half", "Touch the right half", "Touch the bottom right"},
         {"Press Space", "Press →", "Press ↓"},
         {"Press A", "Press B", "D-pad down"}},
    };
    // Indexed by the comparison below: false picks the Korean plain panel at 0, true the English
    // one at 1.
    const char* const plainPicture[] = {"images/img_ui_pr1_plain.png", "images/img_ui_pr1_plain_en.png"};
    for (const Case& c : cases) {
        SCOPED_TRACE(codeOf(c.language));
        ASSERT_TRUE(shownTexts::use(c.language));
        // The first pass ends with a key press, so without this tap the second pass would open its
        // panel for the keyboard.
        game().tap({480.0f, 320.0f});  // the last input was a touch
        game().engine().runScene(prologSeen::scene());
        frames(2);
        prologSeen* prologue = screen<prologSeen>();
        ASSERT_NE(prologue, nullptr);
        // The same panel is read after each input below: it has to change its picture and rows in
        // place, without the prologue being rebuilt.
        const MissionPanel* panel = prologue->panelImage;
        EXPECT_EQ(panel->device(), engine::InputSource::Pointer);
        EXPECT_EQ(panel->pictureFile(), c.touchPicture);
        EXPECT_EQ(panel->texts(), c.touch);

        press([](bool down) { return padEvent(down, SDL_CONTROLLER_BUTTON_A); });
        EXPECT_EQ(panel->device(), engine::InputSource::Pad);
        EXPECT_EQ(panel->pictureFile(), plainPicture[c.language == Language::English]);
        EXPECT_EQ(panel->texts(), c.pad);

        press([](bool down) { return keyEvent(down, SDL_SCANCODE_RIGHT); });
        EXPECT_EQ(panel->device(), engine::InputSource::Keys);
        EXPECT_EQ(panel->texts(), c.keys);
        // The pad button and the key only change the panel; the same prologue object must still be
        // on screen after both.
        EXPECT_EQ(screen<prologSeen>(), prologue) << "nothing skips the prologue";
    }
    shownTexts::forget();
}

TEST_F(WindowInput, LetterboxBarsTakeNoClicksAndButtonsTakeTheirs) {
    struct Shape {
        const char* name;
        engine::Size window;
        engine::Vec2 inBar;  // window coordinates
    };
    const Shape shapes[] = {
        {"wide", {1200.0f, 500.0f}, {100.0f, 60.0f}},
        {"tall", {500.0f, 700.0f}, {60.0f, 20.0f}},
        {"full HD", {1920.0f, 1080.0f}, {1850.0f, 540.0f}},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        startTitle();
        frames(2);
        jumpScene* title = screen<jumpScene>();
        ASSERT_NE(title, nullptr);
        auto* options = static_cast<engine::MenuItemSprite*>(title->titleMenu->getChildren()[1]);
        const engine::ViewFit fit =
            engine::fitDesignToSurface(kDesignWindow, shape.window, engine::ScaleMode::Letterbox);
        // Makes sure the chosen point really lies in a bar for this window, where no design
        // position exists; otherwise the ignored click would prove nothing.
        ASSERT_FALSE(fit.surfaceToDesign(shape.inBar).has_value());

        auto click = [&](engine::Vec2 at) {
            SDL_Event e{};
            // The button and position are filled in once and kept for both events; only the type
            // changes between press and release.
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(at.x);
            e.button.y = static_cast<int>(at.y);
            e.type = SDL_MOUSEBUTTONDOWN;
            // The window size goes along with each event, because the same pixel falls on
            // different design positions in different windows.
            send(e, shape.window);
            frames(1);
            e.type = SDL_MOUSEBUTTONUP;
            send(e, shape.window);
            frames(1);
        };
        click(shape.inBar);
        EXPECT_EQ(optionsOf(*title), nullptr) << "a click in a bar is nothing";
        // A press that was refused must not stay behind as a held touch either.
        EXPECT_EQ(translator.heldCount(), 0u);
        // The reverse mapping turns the button's centre in design units into a pixel of this
        // window, so the click hits it whatever the scale and bars.
        click(fit.designToSurface(centreOf(options)));
        EXPECT_NE(optionsOf(*title), nullptr) << "a click on the options button opens them";
        // Ends the game of this shape, so the next pass begins with a fresh title and no options
        // popup open.
        game().engine().director().end();
    }
}

}  // namespace
