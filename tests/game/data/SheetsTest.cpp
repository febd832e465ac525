/*
 * Loads the built sprite sheets through UtilsImage and checks the shared frame cache against the
 * asset manifest, which says what frames each sheet should hold. The fixture redirects the asset
 * root and the log, and puts both back afterwards along with an emptied cache, because all three
 * outlive a test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/UtilsImage.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/service/FileUtils.h"

namespace {

// The frames the asset manifest places in `sheet`.
std::vector<std::string> manifestFrames(const std::string& sheet) {
    const char* source = std::getenv("PR_SOURCE_DIR");
    // Without the variable the manifest is looked up from the working directory. A file that does
    // not open yields an empty list, not an error.
    std::ifstream manifest(std::filesystem::path(source ? source : ".") / "assets/manifest.txt");
    std::vector<std::string> frames;
    std::string line;
    while (std::getline(manifest, line)) {
        std::istringstream fields(line);
        std::string where, name;
        // Lines with fewer than two fields are skipped, and anything after the second is ignored.
        if (fields >> where >> name && where == sheet) frames.push_back(name);
    }
    return frames;
}

// The real built sheets of the asset root, read without a window.
class UtilsImageSheets : public ::testing::Test {
protected:
    void SetUp() override {
        const char* assets = std::getenv("PR_ASSETS");
        // Stops here on a missing variable, before the null pointer could be turned into a path.
        ASSERT_NE(assets, nullptr) << "PR_ASSETS names the built asset root";
        previousRoot_ = engine::FileUtils::getInstance()->getAssetRoot();
        engine::FileUtils::getInstance()->setAssetRoot(assets);
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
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

    // Keeps the order of titleFrames_, so a result with everything missing equals that list.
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
    // The whole log is compared, so a second line would fail the test too.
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
    // Shows that removal really empties the cache; otherwise the reloads could pass on frames left
    // from before.
    EXPECT_EQ(missingTitleFrames(), titleFrames_);
    reloadTitleSheets();
    // Twice in a row, so that the second removal and load start from sheets already in place.
    reloadTitleSheets();
    EXPECT_EQ(missingTitleFrames(), std::vector<std::string>{});
}

TEST_F(UtilsImageSheets, AMissingSheetIsReportedNotLoaded) {
    EXPECT_FALSE(UtilsImage::loadImageByPlist("no-such-sheet"));
    ASSERT_FALSE(logLines_.empty());
    EXPECT_NE(logLines_.front().find("anim/no-such-sheet.plist"), std::string::npos) << logLines_.front();
}

}  // namespace
