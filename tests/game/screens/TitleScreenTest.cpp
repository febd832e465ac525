// The title screen: what its creation loads and reads, the title music, the options popup freezing the
// demo run, the stacked exit questions, and the way to stage select.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameGlobals.h"
#include "data/UtilsImage.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/service/AudioEngine.h"
#include "engine/service/NotificationCenter.h"
#include "engine/service/UserDefault.h"
#include "screens/jumpScene.h"
#include "screens/mainSeen.h"
#include "screens/titleLay.h"
#include "tests/game/screens/ScreenFixture.h"
#include "ui/Notifications.h"
#include "ui/optionPop.h"

namespace {

// Drives the title screen from outside, with stored settings, taps, the back key and stepped
// frames, then checks the result in the screen's own members, the globals and the engine's
// services. Saved values have to be in the store before the screen is created, because its
// creation reads them. Small finders locate children by position, tag or type, so the tests depend
// on the order in which the menus hold their items. The freeze test compares snapshots of the demo
// run taken before and after a wait.
constexpr int kTagAutoHolder = 101;
constexpr int kTagMessagePopup = 1000;
// At 60 frames a second 0.05 s is 3 frames, so 5 leaves two to spare before a popup button is
// tapped.
constexpr int kPopupOpenFrames = 5;  // the popup springs open in 0.05 s

using TitleScreen = ScreenFixture;

// The frame names shown by the auto-item holder, icon first.
std::vector<std::string> shownCount(const jumpScene& title) {
    std::vector<std::string> names;
    // The holder must exist and hold sprites only, since neither the lookup nor the cast is
    // checked. A count of 305 gives four names: the icon, then the digits 3, 0 and 5.
    for (engine::Node* child : title.coverLayer->getChildByTag(kTagAutoHolder)->getChildren()) {
        names.push_back(static_cast<engine::Sprite*>(child)->displayFrame()->getName());
    }
    return names;
}

engine::MenuItemSprite* startButton(const jumpScene& title) {
    // Found by its place in the menu: a new item put before it would make the tests tap the wrong
    // button without any error here.
    return static_cast<engine::MenuItemSprite*>(title.titleMenu->getChildren()[0]);
}

engine::MenuItemSprite* optionsButton(const jumpScene& title) {
    return static_cast<engine::MenuItemSprite*>(title.titleMenu->getChildren()[1]);
}

int questionCount(const jumpScene& title) {
    int count = 0;
    // All exit questions carry the same tag, so stacked ones are told by counting the direct
    // children; a lookup by tag yields just one.
    for (engine::Node* child : title.getChildren()) count += child->getTag() == kTagMessagePopup ? 1 : 0;
    return count;
}

bool menuAnswers(const jumpScene& title) {
    return engine::TouchDispatcher::getInstance()->isRegistered(title.titleMenu);
}

optionPop* openOptions(const jumpScene& title) {
    for (engine::Node* child : title.getChildren()) {
        // Found by type, with null when no options popup is open, which the tests use to check
        // that it has closed.
        if (auto* options = dynamic_cast<optionPop*>(child)) return options;
    }
    return nullptr;
}

// What the demo run has reached; equal snapshots mean it did not move.
struct DemoMoment {
    float courierX;
    float courierY;
    int spawnFrames;
    float bottomNextX;
    int jumpFrame;
    std::size_t obstacles;
    // Floats are compared exactly, which suits a demo that is not stepped at all: a single step
    // already moves the courier by 0.9 and adds one to spawnFrames.
    bool operator==(const DemoMoment&) const = default;
};

DemoMoment momentOf(const titleLay& demo) {
    return {demo.courier.pcBox->x, demo.courier.pcPos.y,   demo.spawnFrames,
            demo.bottomNextX,      demo.courier.jumpFrame, demo.boxes->count() + demo.kickObjs->count()};
}

TEST_F(TitleScreen, EveryCreationReloadsTheSheetsAndReadsTheSavedProgress) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey("STAGE", 4);
    store->setIntegerForKey("CATO", 7);
    store->setBoolForKey("INI", true);
    store->setStringForKey("CLSTG", "1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1");
    // Differs from the stored 7, so finding 7 later proves that the creation read the store.
    CATO = 99;
    ASSERT_TRUE(UtilsImage::loadImageByPlist("pc"));
    // Holding a reference keeps the old frame alive. Otherwise the reloaded frame could be given
    // the same address, and the pointer comparison below would fail despite a reload.
    const engine::RefPtr<engine::SpriteFrame> before =
        engine::SpriteFrameCache::getInstance()->spriteFrameByName("ani_pc_run_0.png");

    startTitle();
    jumpScene* title = screen<jumpScene>();
    ASSERT_NE(title, nullptr);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    EXPECT_NE(cache->spriteFrameByName("ani_pc_run_0.png"), before.get())
        << "the pc sheet was not loaded again";
    EXPECT_TRUE(cache->hasFrame("img_bg0_0.png"));
    EXPECT_EQ(NOWSTG, 4);
    EXPECT_EQ(CATO, 7);
    EXPECT_EQ(STGCL[0], 1);
    EXPECT_EQ(STGCL[19], 1);
    EXPECT_EQ(shownCount(*title),
              (std::vector<std::string>{"img_ui_ed_rw1.png", "img_ui_stage_auton_7.png"}));
    // The demo was built after the sheets: its courier shows the running frames.
    ASSERT_TRUE(title->demoLayer);
    EXPECT_EQ(title->demoLayer->courier.runSprite->displayFrame()->getName(), "ani_pc_run_0.png");

    // A count changed while the title is up shows at the next creation, which reads the store again.
    CATO = 12;
    frames(3);
    EXPECT_EQ(shownCount(*title)[1], "img_ui_stage_auton_7.png");
    // The global holds 12 and the store 305, so the digits at the next creation tell which was
    // read. The zero in the middle must be drawn too.
    store->setIntegerForKey("CATO", 305);
    tapOn(startButton(*title));
    mainSeen* select = stepUntilScreen<mainSeen>();
    ASSERT_NE(select, nullptr);
    frames(1);
    tapOn(select->stageMenu->getChildren().back());  // the back button
    // Fetched anew, because the earlier title screen went with its scene and the old pointer must
    // not be used.
    title = stepUntilScreen<jumpScene>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(CATO, 305);
    EXPECT_EQ(shownCount(*title),
              (std::vector<std::string>{"img_ui_ed_rw1.png", "img_ui_stage_auton_3.png",
                                        "img_ui_stage_auton_0.png", "img_ui_stage_auton_5.png"}));
}

TEST_F(TitleScreen, TitleMusicFollowsTheMusicSettingAndStopsAtStart) {
    struct Case {
        int storedMusic;
        bool playing;
    };
    // The silent case comes second, in the same game, so music left over from the first pass would
    // show up.
    for (const Case& c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.storedMusic);
        engine::UserDefault::getInstance()->setIntegerForKey("MUSIC", c.storedMusic);
        startTitle();
        jumpScene* title = stepUntilScreen<jumpScene>();
        ASSERT_NE(title, nullptr);
        frames(1);
        // Expected in both cases: the flag is set while the title is up, whatever the music
        // setting says.
        EXPECT_TRUE(isSoundInGame);
        EXPECT_EQ(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying(), c.playing);
        tapOn(startButton(*title));
        ASSERT_NE(stepUntilScreen<mainSeen>(), nullptr);
        EXPECT_FALSE(isSoundInGame);
        EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
        // The title screen went with its scene.
        EXPECT_EQ(engine::NotificationCenter::getInstance()->observerCount(notify::kOptions), 0u);
    }
}

TEST_F(TitleScreen, OptionsFreezeTheDemoWhichResumesFromTheSameFrame) {
    startTitle();
    jumpScene* title = screen<jumpScene>();
    frames(40);
    tapOn(optionsButton(*title));
    frames(2);
    ASSERT_TRUE(title->popupOpen);
    ASSERT_NE(openOptions(*title), nullptr);
    EXPECT_FALSE(menuAnswers(*title));
    const titleLay& demo = *title->demoLayer;
    const DemoMoment frozen = momentOf(demo);

    // Neither time nor the dead start button moves the demo on.
    tapOn(startButton(*title));
    // A running demo would carry the courier 81 units in 90 frames at 0.9 each, so a missed freeze
    // cannot go unnoticed.
    frames(90);
    EXPECT_EQ(momentOf(demo), frozen);
    EXPECT_EQ(screen<jumpScene>(), title);

    optionPop* options = openOptions(*title);
    tapOn(options->optMenu->getChildren()[2]);  // back: the popup goes and posts OPTNOTIFY
    // The tap takes two frames. After the first the popup is still open and the demo frozen; in
    // the second the touch ends, the popup closes and the demo already makes one step, hence
    // exactly 0.9 units and one spawn frame below.
    frames(1);
    EXPECT_EQ(momentOf(demo), frozen) << "the back button answers when the touch ends";
    frames(1);
    EXPECT_FALSE(title->popupOpen);
    EXPECT_EQ(openOptions(*title), nullptr);
    EXPECT_TRUE(menuAnswers(*title));
    EXPECT_FLOAT_EQ(demo.courier.pcBox->x, frozen.courierX + 0.9f);
    EXPECT_EQ(demo.spawnFrames, frozen.spawnFrames + 1);
}

TEST_F(TitleScreen, EachBackKeyStacksOneMoreExitQuestion) {
    startTitle();
    jumpScene* title = screen<jumpScene>();
    frames(5);
    game().backKey();
    frames(1);
    EXPECT_EQ(questionCount(*title), 1);
    EXPECT_FALSE(menuAnswers(*title));
    const float courierX = title->demoLayer->courier.pcBox->x;
    frames(kPopupOpenFrames);
    EXPECT_GT(title->demoLayer->courier.pcBox->x, courierX) << "the demo keeps running behind the question";
    tapOn(optionsButton(*title));
    frames(2);
    EXPECT_FALSE(title->popupOpen) << "the buttons under the question do not answer";

    game().backKey();
    frames(1 + kPopupOpenFrames);
    EXPECT_EQ(questionCount(*title), 2);
    // Both questions share this tag, so the check does not depend on which one is found: one
    // cancel has to bring the count from 2 to 1.
    tapOn(popupButton(title->getChildByTag(kTagMessagePopup), 1));
    frames(2);
    EXPECT_EQ(questionCount(*title), 1);
    EXPECT_TRUE(menuAnswers(*title)) << "one cancel makes the buttons answer again";
    tapOn(popupButton(title->getChildByTag(kTagMessagePopup), 1));
    frames(2);
    EXPECT_EQ(questionCount(*title), 0);

    // Over the options popup: the question comes on top, its cancel leaves the options open.
    tapOn(optionsButton(*title));
    frames(2);
    ASSERT_TRUE(title->popupOpen);
    game().backKey();
    frames(1 + kPopupOpenFrames);
    EXPECT_EQ(questionCount(*title), 1);
    EXPECT_GT(title->getChildByTag(kTagMessagePopup)->getZOrder(), 0);
    // Cancel takes the touch even where the options popup's sound button lies under it.
    const engine::Node* cancel = popupButton(title->getChildByTag(kTagMessagePopup), 1);
    const engine::Size size = cancel->getContentSize();
    // Aims 8 units inside the right edge of cancel, at half its height, instead of at its centre,
    // to hit the part that overlaps the sound button. The point is in the button's own space and
    // must be converted before the tap.
    game().tap(cancel->convertToWorldSpace(engine::Vec2(size.width - 8, size.height / 2)));
    frames(2);
    EXPECT_EQ(SOUND, 1) << "the sound button under cancel did not answer";
    EXPECT_EQ(questionCount(*title), 0);
    EXPECT_NE(openOptions(*title), nullptr);
    EXPECT_TRUE(title->popupOpen);
    // Cancelling the question registers the title menu again even though the options popup is
    // still open, unlike opening the options alone, which leaves it unregistered.
    EXPECT_TRUE(menuAnswers(*title));
}

TEST_F(TitleScreen, TheFirstButtonOfTheExitQuestionEndsTheGame) {
    startTitle();
    jumpScene* title = screen<jumpScene>();
    frames(2);
    game().backKey();
    frames(1 + kPopupOpenFrames);
    // Button 0 confirms, while button 1 is the cancel used in the test above.
    tapOn(popupButton(title->getChildByTag(kTagMessagePopup), 0));
    frames(2);
    // Ending is read as a state of the director, so the test process itself goes on.
    EXPECT_TRUE(game().engine().director().hasEnded());
}

}  // namespace
