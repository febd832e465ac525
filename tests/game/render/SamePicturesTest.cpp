// The renderer's shortcuts (no clear where opaque pictures cover the screen, no triangle that later
// opaque pictures wholly hide, no blending of opaque pixels, nearest sampling where texels land on pixels one
// to one, wholly transparent triangles left out) must not change what the player sees. Each case brings a
// real screen to a fixed frame and draws that same frame twice, once with the shortcuts and once drawing
// every call as given (the drawing the game had before them); the two pictures must agree to 2% in every
// channel of every pixel (a linear filter at an exact texel centre may round differently from nearest
// sampling), and where they differ at all the test says how many pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/SolutionFile.h"
#include "engine/platform/Director.h"
#include "engine/platform/Image.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Node.h"
#include "mechanics/RunConstants.h"
#include "run/gameRun.h"
#include "screens/jumpScene.h"
#include "support/GameHarness.h"

namespace {

using support::GameHarness;
using support::HeadlessEngine;

constexpr int kStage = 1;
constexpr int kMaxChannelStep = 5;  // 2% of 255
constexpr int kDrawCallGoal = 12;   // per frame, whatever the screen

struct Difference {
    long pixels = 0;      // differing at all
    long beyondStep = 0;  // differing by more than kMaxChannelStep in a channel
    int largest = 0;
};

Difference compare(const engine::Image& a, const engine::Image& b) {
    Difference difference;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int step = 0;
        for (std::size_t c = 0; c < 3; ++c) step = std::max(step, std::abs(a.rgba[i + c] - b.rgba[i + c]));
        if (step > 0) ++difference.pixels;
        if (step > kMaxChannelStep) ++difference.beyondStep;
        difference.largest = std::max(difference.largest, step);
    }
    return difference;
}

// How many distinct colours a picture has: a blank or one-colour frame would prove nothing.
int coloursIn(const engine::Image& image) {
    std::vector<std::uint32_t> colours;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4 * 97) {
        colours.push_back(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
    }
    std::sort(colours.begin(), colours.end());
    return static_cast<int>(std::unique(colours.begin(), colours.end()) - colours.begin());
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class SamePictures : public ::testing::Test {
protected:
    SamePictures() { game.writeStage(kStage, fileText(HeadlessEngine::assetRoot() / "txt" / "stg1.txt")); }

    gameRun& run() { return *game.run(); }

    // The run of stage 1 with the touches of its proof from the next frame on.
    void startProvenRun() {
        game.startStage(kStage);
        SolutionFileResult proof = loadSolution((HeadlessEngine::assetRoot() / "txt" / "stg1.sol").string());
        ASSERT_TRUE(proof.solution) << proof.error;
        for (const ScriptEvent& event : proof.solution->events) {
            const auto phase = event.kind == ScriptEvent::Kind::Began ? engine::TouchPhase::Began
                                                                      : engine::TouchPhase::Ended;
            game.touch(phase, event.touchId, {event.x, event.y}, static_cast<int>(event.frame) + 1);
        }
    }

    // The frame drawn with a renderer setting on and again with it off (it is left on); what the
    // renderer counted in the first drawing.
    struct Drawings {
        engine::Image on, off;
        int drawCalls = 0;
        int hiddenTriangles = 0;
        int prescaledPictures = 0;
    };
    Drawings drawBothWays(void (engine::Renderer::*setting)(bool)) {
        Drawings drawings;
        engine::Renderer* renderer = game.engine().director().getRenderer();
        EXPECT_NE(renderer, nullptr);
        if (!renderer) return drawings;
        (renderer->*setting)(true);
        EXPECT_TRUE(game.engine().capture(drawings.on));
        drawings.drawCalls = renderer->drawCallsThisFrame();
        drawings.hiddenTriangles = renderer->hiddenTrianglesThisFrame();
        drawings.prescaledPictures = renderer->prescaledPicturesThisFrame();
        (renderer->*setting)(false);
        EXPECT_TRUE(game.engine().capture(drawings.off));
        (renderer->*setting)(true);
        EXPECT_EQ(drawings.on.rgba.size(), drawings.off.rgba.size());
        EXPECT_GT(coloursIn(drawings.off), 20) << "the frame shows too little to compare";
        return drawings;
    }

    void expectSamePictures() {
        const Drawings drawings = drawBothWays(&engine::Renderer::setDrawShortcuts);
        if (drawings.on.rgba.size() != drawings.off.rgba.size()) return;
        const Difference difference = compare(drawings.on, drawings.off);
        if (difference.pixels > 0) {
            std::printf("%ld pixels differ, by up to %d of 255\n", difference.pixels, difference.largest);
        }
        EXPECT_EQ(difference.beyondStep, 0)
            << difference.pixels << " pixels differ, by up to " << difference.largest << " of 255";
        EXPECT_LE(drawings.drawCalls, kDrawCallGoal);
    }

    // Leaving out what later opaque pictures wholly hide must change no pixel at all, and on these
    // screens it must leave out something (the grey layer under the scenery, at least).
    void expectHiddenDrawsChangeNothing() {
        const Drawings drawings = drawBothWays(&engine::Renderer::setHiddenDrawsSkipped);
        if (drawings.on.rgba.size() != drawings.off.rgba.size()) return;
        const Difference difference = compare(drawings.on, drawings.off);
        EXPECT_EQ(difference.pixels, 0) << "by up to " << difference.largest << " of 255";
        EXPECT_GE(drawings.hiddenTriangles, kGreyLayerTriangles);
    }

    // Copying the sky from the texture it was scaled into once must change no pixel at all, and on
    // these screens the sky must be copied so.
    void expectPrescaledSkyChangesNothing() {
        const Drawings drawings = drawBothWays(&engine::Renderer::setPicturesPrescaled);
        if (drawings.on.rgba.size() != drawings.off.rgba.size()) return;
        const Difference difference = compare(drawings.on, drawings.off);
        EXPECT_EQ(difference.pixels, 0) << "by up to " << difference.largest << " of 255";
        EXPECT_GE(drawings.prescaledPictures, 1);
    }

    static constexpr int kGreyLayerTriangles = 2;
    GameHarness game{HeadlessEngine::Drawing::Gpu};
};

TEST_F(SamePictures, TheTitleWithItsDemoRun) {
    game.engine().runScene(jumpScene::scene());
    game.stepFrames(300);
    expectSamePictures();
    expectHiddenDrawsChangeNothing();
    expectPrescaledSkyChangesNothing();
}

TEST_F(SamePictures, ARunInFullFlight) {
    startProvenRun();
    game.stepFrames(700);
    ASSERT_FALSE(run().death.isDie);
    expectSamePictures();
    expectHiddenDrawsChangeNothing();
    expectPrescaledSkyChangesNothing();
}

TEST_F(SamePictures, TheDeathCurtainClosing) {
    game.startStage(kStage);
    game.tap({880, 400});
    ASSERT_TRUE(game.stepUntil([&] { return run().getChildByTag(run::kTagCurtainTop) != nullptr; }, 3000));
    game.stepFrames(15);  // the bands half closed, the pictures on their way in
    expectSamePictures();
}

TEST_F(SamePictures, TheDeathCurtainClosed) {
    game.startStage(kStage);
    game.tap({880, 400});
    ASSERT_TRUE(game.stepUntil([&] { return run().death.isRestartReady; }, 3000));
    expectSamePictures();
}

TEST_F(SamePictures, TheResultPopupAfterAClear) {
    startProvenRun();
    ASSERT_TRUE(game.stepUntil([&] { return run().getChildByTag(run::kTagResultPopup) != nullptr; }, 6000));
    game.stepFrames(90);  // the light has faded, the menu is in
    expectSamePictures();
    expectHiddenDrawsChangeNothing();
    expectPrescaledSkyChangesNothing();
}

}  // namespace
