/*
 * Opens the share popup over a headless screen with stage 20 and its solution, then checks what it
 * hands out. The popup's link must read back without error and show as a code in the captured
 * picture, and the saved file must open with the same title. The back key then has to take the
 * popup off the screen. Two frames are stepped after opening and after each input, before the
 * result is looked at.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/SharedStageRead.h"
#include "data/QrCode.h"
#include "engine/platform/Image.h"
#include "engine/platform/PngFile.h"
#include "engine/scene/Scene.h"
#include "engine/service/RegularFile.h"
#include "replay/StageAssets.h"
#include "support/HeadlessEngine.h"
#include "ui/SharePop.h"

namespace {

constexpr int kStage = 20;

SharedStage sharedStage20() {
    const std::filesystem::path assets = support::HeadlessEngine::assetRoot();
    stage_assets::StageBytes text = stage_assets::readStage(assets, kStage);
    stage_assets::CheckedSolution solution =
        stage_assets::loadChecked(assets, kStage, stage_assets::solutionPath(assets, kStage).string());
    // Both reads come before this check, so the message joins their two reasons; throwing here
    // keeps the empty results from being dereferenced below.
    if (!text.bytes || !solution.solution) throw std::runtime_error(text.error + solution.error);
    return makeSharedStage(*text.bytes, *solution.solution, "Twenty by the river", "Kim");
}

// The screen's light pixel under a dark module would make a code no phone reads.
bool drawnPixelIsDark(const engine::Image& picture, engine::Vec2 designPoint) {
    // Design points count y upward on a 960 by 640 screen, picture rows downward: in a 960 by 640
    // picture, point (700, 280) is column 700, row 360.
    const engine::Image::Pixel pixel =
        picture.at(static_cast<int>(designPoint.x * picture.width / 960.0f),
                   static_cast<int>((640.0f - designPoint.y) * picture.height / 640.0f));
    return pixel.r < 64 && pixel.g < 64 && pixel.b < 64;
}

TEST(SharePopTest, ShowsTheLinksCodeSavesItsFileAndCloses) {
    support::HeadlessEngine engine;
    engine::Scene* screen = engine::Scene::create();
    engine.runScene(screen);
    const SharedStage shared = sharedStage20();
    SharePop* pop = SharePop::openOn(screen, shared);
    ASSERT_NE(pop, nullptr);
    engine.stepFrames(2);
    EXPECT_TRUE(pop->showsQrCode());
    EXPECT_EQ(readSharedStage(pop->link()).error, "");

    // The top left finder pattern's corner is dark where the code is drawn.
    engine::Image picture;
    ASSERT_TRUE(engine.capture(picture));
    if (const char* keep = std::getenv("PR_KEEP_SCREENSHOT")) {
        std::string reason;
        engine::writePngFile(picture, keep, reason);
    }
    const std::optional<QrGrid> grid = qrGridOf(pop->link());
    ASSERT_TRUE(grid);
    // Whole pixels per module, rounded down, with the quiet zone counted on both sides. If the
    // grid were 57 and the zone 4, 65 modules would give scale 9 and side 585.
    const int scale = 600 / (grid->size + 2 * QrGrid::kQuietZone);
    const float side = static_cast<float>((grid->size + 2 * QrGrid::kQuietZone) * scale);
    const float left = 320.0f - side / 2 + static_cast<float>(QrGrid::kQuietZone * scale);
    const float top = 320.0f + side / 2 - static_cast<float>(QrGrid::kQuietZone * scale);
    EXPECT_TRUE(drawnPixelIsDark(picture, {left + 1.0f, top - 1.0f}));
    // Two modules further out lies in the light margin, which shows that the dark pixel belongs to
    // the code and not to a dark background.
    EXPECT_FALSE(drawnPixelIsDark(
        picture, {left - 2.0f * static_cast<float>(scale), top + 2.0f * static_cast<float>(scale)}));

    ASSERT_TRUE(pop->offersFile());
    engine.tap({700.0f, 280.0f});  // "save .prstage", the first button
    engine.stepFrames(2);
    ASSERT_FALSE(pop->savedFile().empty()) << pop->note();
    const engine::RegularFileRead saved = engine::readRegularFile(pop->savedFile(), 1 << 20);
    ASSERT_TRUE(saved.ok());
    const SharedStageOpening reopened = readSharedStage(saved.bytes);
    ASSERT_TRUE(reopened.opened) << reopened.error;
    EXPECT_EQ(reopened.opened->stage.title, "Twenty by the river");

    engine.backKey();
    engine.stepFrames(2);
    EXPECT_EQ(screen->getChildByTag(SharePop::kTag), nullptr);
}

}  // namespace
