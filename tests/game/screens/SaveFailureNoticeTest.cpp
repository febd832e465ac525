// A save that fails in play (a full disk, the folder gone) is told to the player once, in a message
// popup over the screen; the game goes on, and a screen change before the player closed it brings
// the message along to the next screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/GameGlobals.h"
#include "data/UtilsImage.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/service/UserDefault.h"
#include "screens/jumpScene.h"
#include "screens/mainSeen.h"
#include "support/LongPath.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/game/screens/popups/PopupScreen.h"
#include "ui/SaveFailureNotice.h"

namespace {

namespace fs = std::filesystem;

class SaveFailure : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        SaveFailureNotice::watch();
        startTitle();
        frames(2);
    }
    void TearDown() override {
        engine::UserDefault::setSaveFailureHandler({});
        ScreenFixture::TearDown();
    }
    // From now on every save fails: a folder with something in it stands where the store goes.
    static void makeSavesFail() {
        const fs::path store = engine::UserDefault::storeFile();
        fs::remove(store);
        fs::create_directories(store / "in-the-way");
    }
    engine::Node* notice() {
        engine::Scene* scene = game().engine().director().getRunningScene();
        return scene ? scene->getChildByTag(SaveFailureNotice::kTag) : nullptr;
    }
    int noticesShown() {
        int count = 0;
        for (const engine::Node* child : game().engine().director().getRunningScene()->getChildren()) {
            count += child->getTag() == SaveFailureNotice::kTag ? 1 : 0;
        }
        return count;
    }
};

TEST_F(SaveFailure, IsToldOnceInAPopupThatThePlayerCloses) {
    UtilsImage::saveCATO();
    frames(2);
    EXPECT_EQ(notice(), nullptr) << "a save that works says nothing";

    makeSavesFail();
    UtilsImage::saveCATO();
    UtilsImage::saveStage();
    frames(2);
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(noticesShown(), 1);
    EXPECT_NE(labelTextIn(notice()).find("저장"), std::string::npos) << labelTextIn(notice());
    EXPECT_NE(screen<jumpScene>(), nullptr) << "the game goes on under it";

    frames(10);  // its opening
    tapOn(popupButton(notice(), 0));
    frames(2);
    EXPECT_EQ(notice(), nullptr);

    UtilsImage::saveCATO();
    frames(5);
    EXPECT_EQ(notice(), nullptr) << "told once";
}

// A broken store that cannot be moved aside leaves the session unsaved (saving would destroy it): the
// player is told as of any failed save.
TEST_F(SaveFailure, IsToldWhenABrokenStoreCannotBeMovedAside) {
    const fs::path folder = folderWhereLongerNamesDoNotFit(game().engine().dataFolder(),
                                                           engine::UserDefault::kStoreFileName);
    std::ofstream(folder / engine::UserDefault::kStoreFileName) << "{\"STAGE\": 3,";
    engine::UserDefault::setDataFolder(folder);
    UtilsImage::saveCATO();
    frames(2);
    ASSERT_NE(notice(), nullptr);
    EXPECT_NE(labelTextIn(notice()).find("저장"), std::string::npos) << labelTextIn(notice());
}

TEST_F(SaveFailure, FollowsThePlayerToTheNextScreen) {
    makeSavesFail();
    UtilsImage::saveCATO();
    jumpScene* title = screen<jumpScene>();
    ASSERT_NE(title, nullptr);
    tapOn(static_cast<engine::MenuItemSprite*>(
        title->titleMenu->getChildren()[0]));  // start, in the same frame
    ASSERT_NE(stepUntilScreen<mainSeen>(), nullptr);
    frames(2);
    ASSERT_NE(notice(), nullptr) << "shown on stage select";
    EXPECT_EQ(noticesShown(), 1);
}

}  // namespace
