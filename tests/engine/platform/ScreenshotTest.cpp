#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/Image.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessEngine.h"

namespace {

using engine::Color4B;
using support::HeadlessEngine;

// A red screen with a blue block at the bottom left and a half-transparent green block at the top
// right: the probes check colours, exact fit, y pointing up and alpha blending.
engine::Scene* probeScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(Color4B{255, 0, 0, 255}));
    engine::LayerColor* blue = engine::LayerColor::create(Color4B{0, 0, 255, 255}, 200.0f, 100.0f);
    scene->addChild(blue);
    engine::LayerColor* green = engine::LayerColor::create(Color4B{0, 255, 0, 128}, 300.0f, 200.0f);
    green->setPosition(660.0f, 440.0f);
    scene->addChild(green);
    return scene;
}

struct Probe {
    int x, y;  // image pixel, from the top left
    int r, g, b;
};

// Design (x, y) on a 960 × 640 surface is image pixel (x, 639 − y).
constexpr Probe kProbes[] = {
    {480, 320, 255, 0, 0},   // the red background
    {10, 630, 0, 0, 255},    // inside the blue block (design y 9)
    {199, 545, 0, 0, 255},   // the blue block's top right corner, design (199, 94)
    {210, 530, 255, 0, 0},   // just right of and above it
    {900, 20, 127, 128, 0},  // green at half opacity over red
};

class ScreenshotTest : public ::testing::TestWithParam<HeadlessEngine::Drawing> {};

TEST_P(ScreenshotTest, LayerColorsLandWhereTheDesignPutsThem) {
    HeadlessEngine engine(GetParam());
    engine.runScene(probeScene());
    engine.stepFrames(1);

    engine::Image image;
    ASSERT_TRUE(engine.capture(image));
    ASSERT_EQ(image.width, 960);
    ASSERT_EQ(image.height, 640);
    for (const Probe& probe : kProbes) {
        engine::Image::Pixel pixel = image.at(probe.x, probe.y);
        SCOPED_TRACE(testing::Message() << "pixel " << probe.x << "," << probe.y);
        EXPECT_NEAR(pixel.r, probe.r, 2);
        EXPECT_NEAR(pixel.g, probe.g, 2);
        EXPECT_NEAR(pixel.b, probe.b, 2);
        EXPECT_EQ(pixel.a, 255);
    }
}

TEST_P(ScreenshotTest, SavedPngHoldsTheFramePixels) {
    HeadlessEngine engine(GetParam());
    engine.runScene(probeScene());
    engine.stepFrames(2);
    const std::filesystem::path file = engine.dataFolder() / "frame.png";

    ASSERT_TRUE(engine.director().saveScreenshot(file.string()));

    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 960);
    EXPECT_EQ(rgba->h, 640);
    const auto* bluePixel = static_cast<const unsigned char*>(rgba->pixels) + 630 * rgba->pitch + 10 * 4;
    EXPECT_EQ(bluePixel[0], 0);
    EXPECT_EQ(bluePixel[2], 255);
    SDL_FreeSurface(rgba);
}

INSTANTIATE_TEST_SUITE_P(Renderers, ScreenshotTest,
                         ::testing::Values(HeadlessEngine::Drawing::Gpu, HeadlessEngine::Drawing::Software),
                         support::drawingCaseName);

TEST(ScreenshotNoDrawing, RefusesWithoutAPicture) {
    HeadlessEngine engine(HeadlessEngine::Drawing::None);
    engine.runScene(probeScene());
    engine.stepFrames(1);
    engine::Image image;
    EXPECT_FALSE(engine.capture(image));
    EXPECT_FALSE(engine.director().saveScreenshot((engine.dataFolder() / "none.png").string()));
    EXPECT_FALSE(std::filesystem::exists(engine.dataFolder() / "none.png"));
}

TEST(ScreenshotGpu, HeadlessDrawsWithTheGlRenderer) {
    HeadlessEngine engine(HeadlessEngine::Drawing::Gpu);
    EXPECT_EQ(engine::GLView::getInstance()->rendererName(), "opengl");
}

}  // namespace
