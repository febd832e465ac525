/*
 * Loads built sprite sheets through UtilsImage and asks the shared sprite-frame cache which frames
 * it then holds. The expected names come from the asset manifest, so the tests follow its entries.
 * The fixture points the process-wide asset root and log sink at its own data before each test and
 * puts them back afterwards, because the cache, the root and the sink outlive a single test. The
 * tests cover loading and removing a sheet, repeated reloads, pictures that depend on the
 * language, and a sheet that does not exist.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/LanguagePictures.h"
#include "data/ShownText.h"
#include "data/UtilsImage.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/service/FileUtils.h"

namespace {

// The frames the asset manifest places in `sheet`.
std::vector<std::string> manifestFrames(const std::string& sheet) {
    const char* source = std::getenv("PR_SOURCE_DIR");
    // A manifest that cannot be opened gives an empty list, not an error; the size checks in SetUp
    // turn that into a failure.
    std::ifstream manifest(std::filesystem::path(source ? source : ".") / "assets/manifest.txt");
    std::vector<std::string> frames;
    std::string line;
    while (std::getline(manifest, line)) {
        std::istringstream fields(line);
        std::string where, name;
        // Only the first two fields count, and a line with fewer is skipped. Names keep the
        // manifest's order.
        if (fields >> where >> name && where == sheet) frames.push_back(name);
    }
    return frames;
}

// The real built sheets of the asset root, read without a window.
class UtilsImageSheets : public ::testing::Test {
protected:
    void SetUp() override {
        const char* assets = std::getenv("PR_ASSETS");
        ASSERT_NE(assets, nullptr) << "PR_ASSETS names the built asset root";
        previousRoot_ = engine::FileUtils::getInstance()->getAssetRoot();
        engine::FileUtils::getInstance()->setAssetRoot(assets);
        // The sink captures this, so TearDown has to clear it before the fixture is destroyed.
        engine::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
        titleFrames_ = manifestFrames("pc");
        const std::vector<std::string> back = manifestFrames("back");
        titleFrames_.insert(titleFrames_.end(), back.begin(), back.end());
        // With empty lists the checks for missing frames would pass without testing anything.
        ASSERT_GT(manifestFrames("pc").size(), 10u);
        ASSERT_FALSE(back.empty());
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::AutoreleasePool::instance().drain();
        engine::FileUtils::getInstance()->setAssetRoot(previousRoot_);
    }

    // What the title screen does at every creation.
    static void reloadTitleSheets() {
        UtilsImage::removeAllPlist();
        EXPECT_TRUE(UtilsImage::loadImageByPlist("pc"));
        EXPECT_TRUE(UtilsImage::loadImageByPlist("back"));
    }

    // The result keeps the order of titleFrames_, so with every frame gone it equals that whole
    // list.
    std::vector<std::string> missingTitleFrames() const {
        std::vector<std::string> missing;
        for (const std::string& frame : titleFrames_) {
            if (!engine::SpriteFrameCache::getInstance()->hasFrame(frame)) missing.push_back(frame);
        }
        return missing;
    }

    std::filesystem::path previousRoot_;
    std::vector<std::string> logLines_;
    std::vector<std::string> titleFrames_;
};

TEST_F(UtilsImageSheets, LoadingASheetLogsItsTwoFiles) {
    EXPECT_TRUE(UtilsImage::loadImageByPlist("chap"));
    // Comparing the whole vector also proves that loading writes no second line.
    EXPECT_EQ(logLines_, std::vector<std::string>{"PLIST::anim/chap.plist,,,anim/chap.png"});
    for (const std::string& frame : manifestFrames("chap")) {
        EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->hasFrame(frame)) << frame;
    }
    UtilsImage::removeImageByPlist("chap");
    for (const std::string& frame : manifestFrames("chap")) {
        EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->hasFrame(frame)) << frame;
    }
}

TEST_F(UtilsImageSheets, TheTitleSheetsSurviveEveryReload) {
    reloadTitleSheets();
    EXPECT_EQ(missingTitleFrames(), std::vector<std::string>{});
    UtilsImage::removeAllPlist();
    EXPECT_EQ(missingTitleFrames(), titleFrames_);
    reloadTitleSheets();
    // This reload starts with the sheets still loaded, unlike the one before it, which followed a
    // removal.
    reloadTitleSheets();
    EXPECT_EQ(missingTitleFrames(), std::vector<std::string>{});
}

// In English every picture with words is its English one, found by the Korean name: a sheet frame
// through the sprite-frame cache, an image by its path; in Korean both are as they always were.
TEST_F(UtilsImageSheets, PicturesWithWordsFollowTheLanguage) {
    struct Case {
        const char* sheet;
        const char* frame;
    };
    const Case frames[] = {{"pc", "img_ui_in_bt2_0.png"},
                           {"back", "img_bg0_0.png"},
                           {"chap", "img_ui_st_bt0_0.png"},
                           {"opt", "img_ui_pause_bt0_1.png"},
                           {"end", "img_ui_ed0.png"}};
    // The sheets are loaded once, before a language is chosen, so the same cached frames must
    // answer for both languages.
    for (const Case& c : frames) ASSERT_TRUE(UtilsImage::loadImageByPlist(c.sheet));
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (Language language : {Language::English, Language::Korean}) {
        ASSERT_TRUE(shownTexts::use(language));
        const std::string suffix = language == Language::English ? "_en" : "";
        for (const Case& c : frames) {
            // Cuts the four characters of ".png" so the suffix can go before it: "img_ui_ed0.png"
            // becomes "img_ui_ed0_en.png" in English and stays itself in Korean.
            const std::string stem = std::string(c.frame).substr(0, std::string(c.frame).size() - 4);
            EXPECT_EQ(cache->spriteFrameByName(c.frame)->getName(), stem + suffix + ".png") << c.sheet;
        }
        EXPECT_EQ(cache->spriteFrameByName("ani_pc_run_0.png")->getName(), "ani_pc_run_0.png")
            << "a picture without words has no other";
        EXPECT_EQ(localImage("images/img_ui_main3.png"), "images/img_ui_main3" + suffix + ".png");
        EXPECT_EQ(localImage("images/popup/img_title_bt1_0.png"),
                  "images/popup/img_title_bt1_0" + suffix + ".png");
    }
    // The chosen language is shared state, so it is dropped before other tests run.
    shownTexts::forget();
}

TEST_F(UtilsImageSheets, AMissingSheetIsReportedNotLoaded) {
    EXPECT_FALSE(UtilsImage::loadImageByPlist("no-such-sheet"));
    // Stops the test here when nothing was logged, since front() on an empty vector is undefined.
    ASSERT_FALSE(logLines_.empty());
    EXPECT_NE(logLines_.front().find("anim/no-such-sheet.plist"), std::string::npos) << logLines_.front();
}

}  // namespace
