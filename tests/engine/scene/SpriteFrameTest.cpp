/*
 * Builds textures whose alpha is known exactly and checks which rectangles a sprite frame reports
 * through visibleParts. A test first brings up a headless engine, then makes a texture from raw
 * pixels and a frame over it. An empty list stands for a picture that is drawn whole.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture2D.h"
#include "support/HeadlessEngine.h"

namespace {

using engine::Rect;
using engine::RefPtr;
using engine::SpriteFrame;
using engine::Texture2D;
using support::HeadlessEngine;

constexpr int kSide = 256;

// Transparent but for an opaque block over columns [left, right) and rows [top, bottom).
RefPtr<Texture2D> textureWithBlock(int left, int top, int right, int bottom) {
    std::vector<unsigned char> rgba(kSide * kSide * 4, 0);
    for (int y = top; y < bottom; ++y) {
        // Pixels are stored row by row, four bytes each, alpha last: (40, 100) has its alpha at
        // (100 * 256 + 40) * 4 + 3 = 102563.
        for (int x = left; x < right; ++x) rgba[(y * kSide + x) * 4 + 3] = 255;
    }
    return RefPtr<Texture2D>(Texture2D::createWithPixels(rgba.data(), kSide, kSide));
}

TEST(SpriteFrame, ALargePictureIsDrawnOnlyWhereItShowsWithAPixelToSpare) {
    HeadlessEngine engine;
    RefPtr<Texture2D> texture = textureWithBlock(40, 100, 80, 150);
    RefPtr<SpriteFrame> frame = SpriteFrame::createWithTexture(texture.get());
    // Columns of 32 from x 32 to 96 (the block and its neighbours' reach), rows 99 … 150.
    EXPECT_EQ(frame->visibleParts(), (std::vector<Rect>{Rect(32, 99, 64, 52)}));
}

TEST(SpriteFrame, SmallOrMostlyVisiblePicturesAreDrawnWhole) {
    HeadlessEngine engine;
    RefPtr<Texture2D> small = textureWithBlock(40, 100, 80, 150);
    // The block starts at row 100, just below this frame's rows 0 to 99, so even a frame without a
    // visible pixel stays whole when it is small.
    RefPtr<SpriteFrame> corner = SpriteFrame::create(small.get(), Rect(0, 0, 100, 100), {}, {100, 100});
    EXPECT_TRUE(corner->visibleParts().empty());
    RefPtr<Texture2D> full = textureWithBlock(0, 0, kSide, kSide);
    EXPECT_TRUE(RefPtr<SpriteFrame>(SpriteFrame::createWithTexture(full.get()))->visibleParts().empty());
}

TEST(SpriteFrame, WithoutDrawingNothingIsKnownAndThePictureIsWhole) {
    HeadlessEngine engine(HeadlessEngine::Drawing::None);
    RefPtr<Texture2D> texture = textureWithBlock(40, 100, 80, 150);
    EXPECT_TRUE(RefPtr<SpriteFrame>(SpriteFrame::createWithTexture(texture.get()))->visibleParts().empty());
}

}  // namespace
