/*
 * Runs the texture cache against a real asset folder, once with a drawing device and once without.
 * The fixture starts the engine, writes one good and one broken PNG, points the shared FileUtils
 * at them and gathers log lines. The tests then load images through the shared cache and compare
 * the returned pointers, the number of cached textures and the logged lines. Because the cache and
 * the log sink outlive a test, the destructor resets both.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"
#include "engine/service/FileUtils.h"
#include "support/HeadlessEngine.h"

namespace {

using namespace engine;
using support::HeadlessEngine;

// An asset root of its own (in the engine's temporary data folder) with a 3 × 2 PNG and a broken one.
class TextureCacheTest : public ::testing::TestWithParam<HeadlessEngine::Drawing> {
protected:
    // GetParam picks the drawing mode for this run. The engine has to exist first, since the asset
    // root lies in its data folder.
    TextureCacheTest() : engine_(GetParam()), root_(engine_.dataFolder() / "assets") {
        std::filesystem::create_directories(root_ / "images");
        // At 3 by 2 the width and height differ, so a swap of the two would show up in the size
        // checks.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
        // The fill has alpha 255, which the opacity check over the whole 3 by 2 area relies on.
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 200, 30, 255));
        IMG_SavePNG(surface, (root_ / "images" / "block.png").string().c_str());
        SDL_FreeSurface(surface);
        std::ofstream(root_ / "images" / "broken.png") << "not a picture";
        FileUtils::getInstance()->setAssetRoot(root_);
        // The sink keeps a pointer to this fixture, so it must be taken out before logged_ is
        // destroyed.
        setLogSink([this](const std::string& line) { logged_.push_back(line); });
    }
    // This body runs before the members are destroyed, so the cache lets go of its textures while
    // engine_ is still alive.
    ~TextureCacheTest() override {
        setLogSink(nullptr);
        TextureCache::getInstance()->removeAllTextures();
    }

    // Members are initialised in the order of declaration, and root_ is computed from engine_, so
    // engine_ has to stay above it.
    HeadlessEngine engine_;
    std::filesystem::path root_;
    std::vector<std::string> logged_;
};

TEST_P(TextureCacheTest, LoadsAnImageOnceAndKnowsItsSize) {
    Texture2D* texture = TextureCache::getInstance()->addImage("images/block.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 3);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    EXPECT_EQ(texture->getContentSize(), Size(3, 2));
    // No copy of the pixels stays in memory once the device has them; the mask knows they are opaque.
    EXPECT_TRUE(texture->pixels().empty());
    const bool drawing = GetParam() != HeadlessEngine::Drawing::None;
    EXPECT_EQ(texture->opacity().isOpaque(0, 0, 3, 2), drawing);
    EXPECT_EQ(texture->nativeHandle() != nullptr, drawing);
    // A second request for the same path gives the same pointer, not a second texture.
    EXPECT_EQ(TextureCache::getInstance()->addImage("images/block.png"), texture);

    // The test holds no reference of its own, so the pointer is not used again after this call.
    TextureCache::getInstance()->removeTexture(texture);
    EXPECT_EQ(TextureCache::getInstance()->cachedCount(), 0u);
}

TEST_P(TextureCacheTest, AnImageThatCannotBeReadIsLoggedWithItsNameAndReason) {
    EXPECT_EQ(TextureCache::getInstance()->addImage("images/missing.png"), nullptr);
    EXPECT_EQ(TextureCache::getInstance()->addImage("images/broken.png"), nullptr);
    EXPECT_EQ(TextureCache::getInstance()->addImage("../outside.png"), nullptr);
    // One line per failed load, in call order, so the index into logged_ matches the call above.
    ASSERT_EQ(logged_.size(), 3u);
    EXPECT_NE(logged_[0].find("images/missing.png"), std::string::npos);
    EXPECT_NE(logged_[1].find("images/broken.png"), std::string::npos);
    EXPECT_NE(logged_[1].find("decode"), std::string::npos);
    EXPECT_NE(logged_[2].find("../outside.png"), std::string::npos);
    EXPECT_EQ(TextureCache::getInstance()->cachedCount(), 0u);
}

TEST_P(TextureCacheTest, ReloadingMakesEveryLiveTextureAgain) {
    const unsigned char pixel[4] = {1, 2, 3, 4};
    // This texture does not come from the cache, yet the reload has to reach it as well.
    RefPtr<Texture2D> handMade = Texture2D::createWithPixels(pixel, 1, 1);
    Texture2D* cached = TextureCache::getInstance()->addImage("images/block.png");
    TextureCache::getInstance()->reloadAllTextures();
    const bool drawing = GetParam() != HeadlessEngine::Drawing::None;
    EXPECT_EQ(handMade->nativeHandle() != nullptr, drawing);
    EXPECT_EQ(cached->nativeHandle() != nullptr, drawing);
    // A texture made from raw pixels has no file to be read from again, and its bytes are still
    // there after the reload.
    EXPECT_EQ(handMade->pixels(), (std::vector<unsigned char>{1, 2, 3, 4}));
}

TEST_P(TextureCacheTest, SeveralImagesLoadTogetherAndTheBrokenOneIsNamed) {
    // The good path is listed twice and must end up as one cached texture and no extra log line.
    TextureCache::getInstance()->addImages({"images/block.png", "images/broken.png", "images/block.png"});
    EXPECT_EQ(TextureCache::getInstance()->cachedCount(), 1u);
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_NE(logged_[0].find("images/broken.png"), std::string::npos);
    Texture2D* texture = TextureCache::getInstance()->addImage("images/block.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), Size(3, 2));
}

INSTANTIATE_TEST_SUITE_P(Views, TextureCacheTest,
                         ::testing::Values(HeadlessEngine::Drawing::Gpu, HeadlessEngine::Drawing::None),
                         support::drawingCaseName);

}  // namespace
