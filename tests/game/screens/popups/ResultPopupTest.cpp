// The result popup on its own screen: the clear saved at creation, the reward by stage paid when it
// is shown, the reward digits, the open-stage rule behind Continue with the lock message, the last
// stage, and the answers posted after the popup has gone.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "data/GameGlobals.h"
#include "data/UtilsImage.h"
#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/service/NotificationCenter.h"
#include "engine/service/UserDefault.h"
#include "tests/game/screens/popups/PopupScreen.h"
#include "ui/Notifications.h"
#include "ui/basePopLay.h"
#include "ui/resultPop.h"

namespace {

constexpr int kMaxFramesToButtons = 300;  // 0.1 s + 0.2 s entrance + 2 s reward + 0.2 s, with room

std::string frameOf(const engine::Node* node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite && sprite->displayFrame() ? sprite->displayFrame()->getName() : "";
}

// A result popup over a bare screen, and what it posts.
class ResultPopup : public ::testing::Test {
protected:
    void SetUp() override {
        engine::NotificationCenter::getInstance()->addObserver(
            this, notify::kResult, [this](engine::Ref* object) {
                const auto* text = dynamic_cast<engine::String*>(object);
                posted.push_back(text ? text->getString() : "?");
                popupGoneWhenPosted = screen.screen().getChildByTag(kTag) == nullptr;
            });
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeObserver(this, notify::kResult);
    }

    resultPop& open(int stage, bool isAuto) {
        NOWSTG = stage;
        popup = resultPop::create(isAuto);
        screen.screen().addChild(popup, 100, kTag);
        return *popup;
    }
    engine::MenuItemSprite* item(int tag) const {
        return static_cast<engine::MenuItemSprite*>(popup->resultMenu->getChildByTag(tag));
    }
    bool buttonsShown() const {
        const engine::Node* main = item(resultPop::kTagMainItem);
        return main->isVisible() && main->getScale() == 1.0f && main->numberOfRunningActions() == 0;
    }
    // Frames until `done`; how many it took, or -1.
    int framesUntil(const std::function<bool()>& done, int maxFrames = kMaxFramesToButtons) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            screen.frames();
            if (done()) return frame;
        }
        return -1;
    }
    void openToButtons(int stage, bool isAuto = false) {
        open(stage, isAuto);
        ASSERT_GT(framesUntil([this] { return buttonsShown(); }), 0) << "the buttons";
    }

    static constexpr int kTag = 1100;
    PopupScreen screen;
    resultPop* popup = nullptr;
    std::vector<std::string> posted;
    bool popupGoneWhenPosted = false;
};

int storedCount() {
    return engine::UserDefault::getInstance()->getIntegerForKey("CATO", -1);
}

}  // namespace

// The reward by pair of stages, paid on every clear and saved when it is shown; the clear itself is
// marked and saved at creation.
TEST_F(ResultPopup, RewardTablePaidWhenShown) {
    const struct {
        int stage;
        int reward;
    } cases[] = {{0, 1},   {1, 1},   {2, 2},   {5, 4},   {7, 5},   {9, 6},
                 {10, 10}, {13, 11}, {14, 12}, {17, 15}, {18, 20}, {19, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        CATO = 7;
        open(c.stage, false);
        EXPECT_EQ(STGCL[c.stage], 1);
        EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("CLSTG").at(2 * c.stage), '1');
        EXPECT_EQ(popup->rewardCount, c.reward);
        ASSERT_GT(
            framesUntil([this] { return popup->resultPanel->getChildByTag(resultPop::kTagRewardBanner); }),
            0);
        EXPECT_EQ(CATO, 7 + c.reward);
        EXPECT_EQ(storedCount(), 7 + c.reward);
        EXPECT_FALSE(item(resultPop::kTagMainItem)->isVisible());        // the buttons wait for the animation
        ASSERT_GT(framesUntil([this] { return buttonsShown(); }), 100);  // 2 s of reward animation
        EXPECT_EQ(CATO, 7 + c.reward);                                   // paid once
        for (int tag : {resultPop::kTagRewardBanner, resultPop::kTagRewardTens, resultPop::kTagRewardUnits,
                        resultPop::kTagRewardAnimation}) {
            EXPECT_EQ(popup->resultPanel->getChildByTag(tag), nullptr);
        }
        popup->removeFromParentAndCleanup(true);
    }
}

TEST_F(ResultPopup, SecondClearPaysAgain) {
    CATO = 0;
    for (int clear = 1; clear <= 2; ++clear) {
        openToButtons(4);
        EXPECT_EQ(CATO, 4 * clear);
        popup->removeFromParentAndCleanup(true);
    }
    EXPECT_EQ(storedCount(), 8);
}

// What the next start of the game reads from the store: the data folder loaded again and the
// title's reading of the saves.
void startAgain() {
    engine::UserDefault::setDataFolder(engine::UserDefault::storeFile().parent_path());
    CATO = 50;
    UtilsImage::loadStage();
    UtilsImage::loadCATO();
}

// The clear is saved at once and its reward when it is shown; a game ended in between (killed,
// closed) still pays the reward, at its next start, and only once.
TEST_F(ResultPopup, ARewardNotYetShownIsPaidAtTheNextStart) {
    engine::UserDefault::getInstance()->setBoolForKey("INI", true);
    CATO = 7;
    UtilsImage::saveCATO();
    open(4, false);
    screen.frames(2);
    ASSERT_EQ(popup->resultPanel->getChildByTag(resultPop::kTagRewardBanner), nullptr) << "not shown yet";
    EXPECT_EQ(storedCount(), 7);

    startAgain();
    EXPECT_EQ(STGCL[4], 1);
    EXPECT_EQ(CATO, 11);
    startAgain();
    EXPECT_EQ(CATO, 11);
}

// A full stock stays full: a store holding INT_MAX auto items and a clear give the maximum, never a
// count wrapped round to a negative one.
TEST_F(ResultPopup, ARewardOnAFullStockSaturates) {
    engine::UserDefault::getInstance()->setBoolForKey("INI", true);
    engine::UserDefault::getInstance()->setIntegerForKey("CATO", INT_MAX);
    startAgain();
    openToButtons(18);
    EXPECT_EQ(CATO, UtilsImage::kMaxAutoItems);
    EXPECT_EQ(storedCount(), UtilsImage::kMaxAutoItems);
}

// Auto-play pays nothing, and the buttons come right after the banners.
TEST_F(ResultPopup, AutoPlayPaysNothing) {
    CATO = 3;
    open(18, true);
    EXPECT_EQ(popup->rewardCount, 0);
    const int frames = framesUntil([this] { return buttonsShown(); });
    EXPECT_GT(frames, 0);
    EXPECT_LT(frames, 25);  // 0.1 s + 0.2 s entrance
    EXPECT_EQ(CATO, 3);
    EXPECT_EQ(storedCount(), -1);  // nothing paid, nothing written
    EXPECT_EQ(STGCL[18], 1);       // the clear still counts
}

TEST_F(ResultPopup, RewardDigits) {
    const struct {
        int stage;
        const char* tens;
        const char* units;
    } cases[] = {{18, "img_ui_ed_rwn2.png", "img_ui_ed_rwn0.png"},
                 {6, "img_ui_ed_rwn0.png", "img_ui_ed_rwn5.png"},
                 {13, "img_ui_ed_rwn1.png", "img_ui_ed_rwn1.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        open(c.stage, false);
        ASSERT_GT(
            framesUntil([this] { return popup->resultPanel->getChildByTag(resultPop::kTagRewardUnits); }), 0);
        const engine::Node* tens = popup->resultPanel->getChildByTag(resultPop::kTagRewardTens);
        const engine::Node* units = popup->resultPanel->getChildByTag(resultPop::kTagRewardUnits);
        EXPECT_EQ(frameOf(tens), c.tens);
        EXPECT_EQ(frameOf(units), c.units);
        EXPECT_EQ(tens->getPosition(), engine::Vec2(720, 186));
        EXPECT_EQ(units->getPosition(), engine::Vec2(753, 186));
        popup->removeFromParentAndCleanup(true);
    }
}

// Stages open in pairs; Continue goes on into an open stage and shows the lock message otherwise.
TEST_F(ResultPopup, ContinueIntoOpenOrLockedStages) {
    const struct {
        const char* name;
        std::vector<int> clearedBefore;
        int stage;
        const char* lockMessage;  // nullptr: Continue goes on
    } cases[] = {
        {"index 2, 3 not cleared", {0, 1}, 2, nullptr},
        {"index 3, 2 not cleared", {0, 1}, 3, "3,4 스테이지를 모두 클리어해야 5,6 스테이지가 열립니다."},
        {"index 0, 1 not cleared", {}, 0, nullptr},
        {"index 1, 0 not cleared", {}, 1, "1,2 스테이지를 모두 클리어해야 3,4 스테이지가 열립니다."},
        {"index 16 with 14 and 15 cleared", {14, 15}, 16, nullptr},
        {"index 17 with 16 not cleared",
         {0, 1, 2, 3, 14, 15},
         17,
         "17,18 스테이지를 모두 클리어해야 19,20 스테이지가 열립니다."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        STGCL.fill(0);
        for (int stage : c.clearedBefore) STGCL[stage] = 1;
        posted.clear();
        openToButtons(c.stage);
        EXPECT_TRUE(item(resultPop::kTagContinueItem)->isEnabled());
        screen.tapCentreOf(item(resultPop::kTagContinueItem));
        if (!c.lockMessage) {
            EXPECT_EQ(posted, std::vector<std::string>{"102"});
            EXPECT_TRUE(popupGoneWhenPosted);
            continue;
        }
        EXPECT_TRUE(posted.empty());
        EXPECT_FALSE(engine::TouchDispatcher::getInstance()->isRegistered(popup->resultMenu));
        engine::Node* lock = popup->getChildByTag(basePopLay::kTag);
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(lock->getZOrder(), 100);
        EXPECT_EQ(labelTextIn(lock), c.lockMessage);
        screen.tapCentreOf(item(resultPop::kTagRetryItem));  // dead under the message
        EXPECT_TRUE(posted.empty());
        screen.frames(3);  // the message has sprung open
        const engine::Node* lockButton = lock->getChildren().back()->getChildren().front();
        EXPECT_EQ(lockButton->getAnchorPoint(), engine::Vec2(0.5f, 0));
        EXPECT_EQ(lockButton->getPosition(), engine::Vec2(480, 215));
        screen.tapCentreOf(lockButton);
        EXPECT_EQ(posted, std::vector<std::string>{"100"});
        EXPECT_TRUE(popupGoneWhenPosted);
    }
}

// On the last stage Continue stays disabled and does nothing even when called; Main and Retry work.
TEST_F(ResultPopup, LastStageHasNoContinue) {
    for (const auto& [tag, code] :
         {std::pair{resultPop::kTagMainItem, "100"}, std::pair{resultPop::kTagRetryItem, "101"}}) {
        SCOPED_TRACE(code);
        STGCL.fill(1);
        posted.clear();
        openToButtons(19);
        engine::MenuItemSprite* next = item(resultPop::kTagContinueItem);
        EXPECT_FALSE(next->isEnabled());
        EXPECT_TRUE(next->isVisible());
        screen.tapCentreOf(next);
        popup->clickContinue(next);
        EXPECT_TRUE(posted.empty());
        EXPECT_EQ(popup->getChildByTag(basePopLay::kTag), nullptr);
        EXPECT_EQ(screen.screen().getChildByTag(kTag), popup);
        screen.tapCentreOf(item(tag));
        EXPECT_EQ(posted, std::vector<std::string>{code});
        EXPECT_TRUE(popupGoneWhenPosted);
    }
}

// The buttons settle at their places; the "end" sheet lives exactly as long as the popup.
TEST_F(ResultPopup, ButtonsPlacesAndTheSheetsLife) {
    EXPECT_FALSE(frameLoaded("img_ui_ed0.png"));
    openToButtons(0);
    EXPECT_TRUE(frameLoaded("img_ui_ed0.png"));
    EXPECT_EQ(item(resultPop::kTagMainItem)->getPosition(), engine::Vec2(277.5f, 236));
    EXPECT_EQ(item(resultPop::kTagRetryItem)->getPosition(), engine::Vec2(698, 236));
    EXPECT_EQ(item(resultPop::kTagContinueItem)->getPosition(), engine::Vec2(480, 116.5f));
    EXPECT_EQ(popup->resultPanel->getChildByTag(resultPop::kTagUpperBanner)->getPosition(),
              engine::Vec2(492, 495.5f));
    EXPECT_EQ(popup->resultPanel->getChildByTag(resultPop::kTagLowerBanner)->getPosition(),
              engine::Vec2(479, 389));
    EXPECT_EQ(popup->getChildByTag(resultPop::kTagLight)->getOpacity(), 0);
    EXPECT_EQ(popup->getOpacity(), 150);
    screen.tapCentreOf(item(resultPop::kTagRetryItem));
    EXPECT_EQ(posted, std::vector<std::string>{"101"});
    EXPECT_FALSE(frameLoaded("img_ui_ed0.png"));
}
