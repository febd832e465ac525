// Stage select: which stages open, check marks and the marker, locked buttons, the save of the chosen
// stage, stage 1 through the prologue, the way back to the title and the exit question.

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "data/GameGlobals.h"
#include "data/UtilsImage.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/service/UserDefault.h"
#include "run/gameRun.h"
#include "screens/jumpScene.h"
#include "screens/mainSeen.h"
#include "screens/prologSeen.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

// These tests drive the real stage select screen headless. A case first sets the globals STGCL and
// NOWSTG, then has openScreen build the screen from them, and then inspects its nodes or taps its
// buttons while stepping frames. What a tap led to is read from the running screen, from NOWSTG
// and from the stored "STAGE" value. The practice suite runs the same steps by touch and by keys.
constexpr int kTagMessagePopup = 1000;
// Frames stepped after the one that follows the back key, so that the popup has time to open
// before the next key or tap.
constexpr int kPopupOpenFrames = 5;

// Stage numbers count from 1 here, while STGCL and NOWSTG count from 0: stage 3 is STGCL[2], and
// choosing it makes NOWSTG 2.
class StageSelect : public ScreenFixture {
protected:
    // As the title screen, which comes first, leaves them.
    void SetUp() override {
        // The base goes first, as game() has no harness to return before it.
        ScreenFixture::SetUp();
        ASSERT_TRUE(UtilsImage::loadImageByPlist("pc"));
        ASSERT_TRUE(UtilsImage::loadImageByPlist("back"));
    }
    // A new stage select as the running screen, built from the globals as they are now.
    mainSeen& openScreen() {
        // Must be read before runScene, which may itself change the answer. The first scene can be
        // used at once; one that replaces another needs a frame before screen() finds it.
        const bool replacing = game().engine().director().getRunningScene() != nullptr;
        game().engine().runScene(mainSeen::scene());
        if (replacing) frames(1);
        return *screen<mainSeen>();
    }
    // A stage's button carries the stage number as its tag. The cast is unchecked, so that tag
    // must belong to a menu item.
    static engine::MenuItemSprite* button(const mainSeen& select, int stageNumber) {
        return static_cast<engine::MenuItemSprite*>(select.stageMenu->getChildByTag(stageNumber));
    }
    static std::set<int> openStages(const mainSeen& select) {
        std::set<int> open;
        for (int n = 1; n <= kStageCount; ++n) {
            if (button(select, n)->isEnabled()) open.insert(n);
        }
        return open;
    }
    // The stages whose check mark is drawn, found by where the marks lie.
    static std::set<int> checkedStages(const mainSeen& select) {
        std::set<int> checked;
        for (engine::Node* child : select.getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            // The frame's name tells check marks from the screen's other sprites.
            if (!sprite || sprite->displayFrame()->getName() != "img_ui_st_check.png") continue;
            EXPECT_EQ(child->getZOrder(), 100);
            for (int n = 1; n <= kStageCount; ++n) {
                const engine::Vec2 centre = mainSeen::stageButtonCentre(n);
                // A mark belongs to the stage whose button centre lies exactly 15.5 left of and
                // below it. One that matches no button adds nothing, so it shows up as a stage
                // missing from the set.
                if (child->getPosition() == engine::Vec2(centre.x + 15.5f, centre.y + 15.5f))
                    checked.insert(n);
            }
        }
        return checked;
    }
};

// Both ends are included; with `from` above `to` the list is empty.
std::vector<int> stagesFrom(int from, int to) {
    std::vector<int> stages;
    for (int n = from; n <= to; ++n) stages.push_back(n);
    return stages;
}

std::set<int> range(int from, int to) {
    const std::vector<int> stages = stagesFrom(from, to);
    return std::set<int>(stages.begin(), stages.end());
}

// The first pair is always open, and a later pair opens when both stages of the pair just before
// it are cleared. With 1, 2, 5 and 6 cleared, 3 and 4 open through the first pair, 5 and 6 stay
// locked because 3 and 4 are not cleared, and 7 and 8 open through 5 and 6. Check marks follow the
// clears alone, locked or not.
TEST_F(StageSelect, StagesOpenInPairsAndClearedOnesAreChecked) {
    struct Case {
        const char* name;
        std::vector<int> cleared;  // stage numbers
        std::set<int> open;
    };
    const Case cases[] = {
        {"fresh install", {}, {1, 2}},
        {"first pair cleared", {1, 2}, range(1, 4)},
        {"only stage 3 of the second pair", {1, 2, 3}, range(1, 4)},
        {"two pairs cleared", {1, 2, 3, 4}, range(1, 6)},
        {"only the pair just before decides", {1, 2, 5, 6}, {1, 2, 3, 4, 7, 8}},
        {"cleared but locked", {7, 8}, {1, 2, 9, 10}},
        {"all cleared", stagesFrom(1, kStageCount), range(1, kStageCount)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The globals outlive a case, so the clears of the one before must go first.
        STGCL.fill(0);
        for (int n : c.cleared) STGCL[n - 1] = 1;
        mainSeen& select = openScreen();
        EXPECT_EQ(openStages(select), c.open);
        EXPECT_EQ(checkedStages(select), std::set<int>(c.cleared.begin(), c.cleared.end()));
        for (int n = 1; n <= kStageCount; ++n) {
            if (c.open.count(n)) continue;
            EXPECT_EQ(button(select, n)->getDisabledImage()->displayFrame()->getName(), "img_ui_st_lock.png");
            EXPECT_TRUE(button(select, n)->getDisabledImage()->isVisible());
        }
    }
}

TEST_F(StageSelect, TheMarkerLiesOnTheCurrentStageOrInTheCorner) {
    struct Case {
        int index;
        engine::Vec2 at;
    };
    // The buttons lie five to a row, 148 apart across and 114 down. Index 7 is row 1, column 2:
    // 184.5 + 2 * 148 = 480.5 and 517.5 - 114 = 403.5. Indices 20 and 25 have no button, and the
    // marker stays at the origin.
    for (const Case& c : {Case{0, {184.5f, 517.5f}}, Case{7, {480.5f, 403.5f}}, Case{19, {776.5f, 175.5f}},
                          Case{20, {0, 0}}, Case{25, {0, 0}}}) {
        SCOPED_TRACE(c.index);
        NOWSTG = c.index;
        mainSeen& select = openScreen();
        EXPECT_EQ(select.stageMarker->getPosition(), c.at);
        EXPECT_EQ(select.stageMarker->getZOrder(), 100);
    }
}

TEST_F(StageSelect, ALockedButtonIgnoresTouches) {
    // Stage 2 is current and nothing is cleared, so stage 3 is locked. Had its button answered,
    // NOWSTG would have become 2.
    NOWSTG = 1;
    mainSeen& select = openScreen();
    frames(1);
    tapOn(button(select, 3));
    frames(5);
    EXPECT_EQ(screen<mainSeen>(), &select);
    EXPECT_EQ(NOWSTG, 1);
    // The default of -1 tells a key never written from a stored stage 1, which is 0.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("STAGE", -1), -1) << "nothing was saved";
}

TEST_F(StageSelect, StageOneAlwaysGoesThroughThePrologueAndStageTwoNever) {
    game().writeStage(1, "\n");
    game().writeStage(2, "\n");
    struct Case {
        int stage;
        bool cleared;
        bool prologue;
    };
    for (const Case& c :
         {Case{1, false, true}, Case{1, true, true}, Case{2, false, false}, Case{2, true, false}}) {
        SCOPED_TRACE(c.stage);
        SCOPED_TRACE(c.cleared);
        STGCL.fill(0);
        STGCL[c.stage - 1] = c.cleared ? 1 : 0;
        // Differs from both expected results, 0 and 1, so the check below shows that the tap set
        // it.
        NOWSTG = 5;
        mainSeen& select = openScreen();
        frames(1);
        tapOn(button(select, c.stage));
        bool sawPrologue = false;
        // Stops at whichever screen comes first, so a stage 1 case ends in the prologue, before
        // any run.
        game().stepUntil(
            [&] {
                sawPrologue = sawPrologue || screen<prologSeen>() != nullptr;
                return screen<prologSeen>() != nullptr || screen<gameRun>() != nullptr;
            },
            10);
        EXPECT_EQ(sawPrologue, c.prologue);
        EXPECT_EQ(screen<gameRun>() != nullptr, !c.prologue);
        EXPECT_EQ(NOWSTG, c.stage - 1);
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("STAGE", -1), c.stage - 1);
    }
}

// The menu item after the stages' buttons.
engine::MenuItemSprite* practiceSwitch(const mainSeen& select) {
    return static_cast<engine::MenuItemSprite*>(select.stageMenu->getChildren()[kStageCount]);
}

// The name also becomes the test's suffix, so it may hold only characters gtest allows there.
struct PracticeChoice {
    const char* name;
    bool byKeys;
};

// gtest finds this by argument type and prints the name in place of the raw bytes.
void PrintTo(const PracticeChoice& choice, std::ostream* out) {
    *out << choice.name;
}

using Command = engine::MenuCommand;

class StageSelectPractice : public StageSelect, public ::testing::WithParamInterface<PracticeChoice> {
protected:
    // Down and up each get a frame of their own, so the menu handles the press before the release
    // comes.
    void key(engine::MenuCommand command) {
        for (bool down : {true, false}) {
            engine::Director::getInstance()->handlePlatformEvent(
                engine::PlatformEvent::key(down, 1, command, std::nullopt));
            frames(1);
        }
    }
    // Moves the focus by each command in turn, as far as it goes, until `item` has it; whether it got
    // there.
    bool focusBy(std::initializer_list<engine::MenuCommand> commands, const mainSeen& select,
                 const engine::MenuItemSprite* item) {
        for (engine::MenuCommand command : commands) {
            const engine::MenuItemSprite* before = nullptr;
            // Ends when the item has the focus or when a key no longer moves it. Some item must be
            // focused beforehand: with none, both sides are null and no key is sent. The focus
            // must also stop at the edges, as one that wrapped round could keep this going
            // forever.
            while (select.stageMenu->getFocusedItem() != item &&
                   select.stageMenu->getFocusedItem() != before) {
                before = select.stageMenu->getFocusedItem();
                key(command);
            }
        }
        return select.stageMenu->getFocusedItem() == item;
    }
    // The item pressed as the player of this case presses it; the keys move the focus there first.
    void press(const mainSeen& select, engine::MenuItemSprite* item,
               std::initializer_list<engine::MenuCommand> towards) {
        if (!GetParam().byKeys) {
            tapOn(item);
            frames(2);
            return;
        }
        // A failure here leaves only this function, without the Press; the calling test goes on.
        ASSERT_TRUE(focusBy(towards, select, item));
        key(engine::MenuCommand::Press);
    }
};

// Switched on, the stage chosen next starts in practice; switched on and off again, it does not.
TEST_P(StageSelectPractice, TheSwitchStartsTheStageChosenNextInPractice) {
    game().writeStage(2, "\n");
    for (int presses : {1, 2}) {
        SCOPED_TRACE(presses);
        // Each round needs a new screen with practice off: a choice left over from round one would
        // make two presses end switched on.
        mainSeen& select = openScreen();
        frames(1);
        for (int i = 0; i < presses; ++i)
            press(select, practiceSwitch(select), {Command::Down, Command::Right});
        EXPECT_EQ(select.isPracticeChosen, presses == 1);
        // Up and Left run to the edges, then Right stops at stage 2; once the item has the focus,
        // the remaining commands send nothing.
        press(select, button(select, 2), {Command::Up, Command::Left, Command::Right});
        gameRun* run = stepUntilScreen<gameRun>();
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->practice.isPractice, presses == 1);
        EXPECT_EQ(NOWSTG, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Input, StageSelectPractice,
                         ::testing::Values(PracticeChoice{"Touch", false}, PracticeChoice{"Keys", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageSelect, BackButtonReturnsToTheTitle) {
    mainSeen& select = openScreen();
    frames(1);
    // Makes sure the frame is loaded now, or its absence after leaving would prove nothing.
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->hasFrame("img_ui_st_lock.png"));
    // The back button is found by position, as the menu's last child.
    tapOn(select.stageMenu->getChildren().back());
    EXPECT_NE(stepUntilScreen<jumpScene>(), nullptr);
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->hasFrame("img_ui_st_lock.png"))
        << "the chap sheet goes with stage select";
}

TEST_F(StageSelect, EachBackKeyStacksOneMoreExitQuestion) {
    mainSeen& select = openScreen();
    frames(1);
    for (int presses = 1; presses <= 2; ++presses) {
        game().backKey();
        frames(1 + kPopupOpenFrames);
    }
    int questions = 0;
    for (engine::Node* child : select.getChildren()) questions += child->getTag() == kTagMessagePopup ? 1 : 0;
    EXPECT_EQ(questions, 2);
    // An open question takes the menu off the touch dispatcher, which is why the tap on stage 1
    // below leads nowhere.
    EXPECT_FALSE(engine::TouchDispatcher::getInstance()->isRegistered(select.stageMenu));
    tapOn(button(select, 1));
    frames(3);
    EXPECT_EQ(screen<mainSeen>(), &select) << "the stage buttons under the question do not answer";

    // Both questions share one tag. Cancelling the one found leaves another up, yet the menu is
    // registered for touches again; confirming that other one ends the game.
    tapOn(popupButton(select.getChildByTag(kTagMessagePopup), 1));
    frames(2);
    EXPECT_NE(select.getChildByTag(kTagMessagePopup), nullptr);
    EXPECT_TRUE(engine::TouchDispatcher::getInstance()->isRegistered(select.stageMenu));
    tapOn(popupButton(select.getChildByTag(kTagMessagePopup), 0));
    frames(2);
    EXPECT_TRUE(game().engine().director().hasEnded());
}

}  // namespace
