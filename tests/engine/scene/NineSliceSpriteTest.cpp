/*
 * Checks how a panel picture is cut into pieces and stretched, by recording one drawing and
 * turning its vertices back into rectangles. Each test creates a panel from a picture in temporary
 * assets, gives it a size and looks at the pieces that come out. The expected numbers follow from
 * 16-pixel caps on every side, with y counted upwards.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SceneTestAssets.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/TextureCache.h"

namespace {

using engine::NineSliceSprite;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// The popup panel's layout: an 83 × 83 picture with 16-px caps around a 51 × 51 centre.
const Rect kInsets(16, 16, 51, 51);

class NineSliceSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.writePng("images/panel.png", 83, 83, engine::Color4B{255, 255, 255, 255});
    }
    // The texture cache is shared by the whole process, while the picture belongs to one test's
    // temporary assets, so nothing loaded from it is left for the next test.
    void TearDown() override { engine::TextureCache::getInstance()->removeAllTextures(); }

    // The quads of one drawing, each as its bounds in node space (anchor at the origin).
    std::vector<Rect> pieces(NineSliceSprite& panel) {
        // This changes the caller's panel for good, not just for this drawing.
        panel.setAnchorPoint(Vec2());
        scenetest::RecordingRenderer renderer;
        panel.draw(renderer, panel.nodeToWorldTransform());
        EXPECT_EQ(renderer.calls.size(), 1u) << "one draw call";
        std::vector<Rect> rects;
        // The check above records a failure but doesn't stop the function, so an empty list must
        // be caught before its first call is read.
        if (renderer.calls.empty()) return rects;
        const auto& vertices = renderer.calls[0].vertices;
        // Each quad has four vertices, and the first and fourth are opposite corners: lower left
        // and upper right. Their difference gives the width and height.
        for (std::size_t i = 0; i + 3 < vertices.size(); i += 4) {
            rects.emplace_back(vertices[i].position.x, vertices[i].position.y,
                               vertices[i + 3].position.x - vertices[i].position.x,
                               vertices[i + 3].position.y - vertices[i].position.y);
        }
        return rects;
    }

    scenetest::TempAssets assets;
};

TEST_F(NineSliceSpriteTest, StretchesToAnySizeKeepingTheCorners) {
    engine::RefPtr<NineSliceSprite> panel = NineSliceSprite::create("images/panel.png", kInsets);
    EXPECT_EQ(panel->getContentSize(), Size(83, 83));
    panel->setContentSize(Size(500, 300));
    EXPECT_EQ(panel->getContentSize(), Size(500, 300));

    std::vector<Rect> rects = pieces(*panel);
    ASSERT_EQ(rects.size(), 9u);
    // Rows from the top: the top-left corner first, the bottom-right corner last.
    EXPECT_EQ(rects[0], Rect(0, 284, 16, 16));
    // The centre takes what the caps leave: 500 - 32 = 468 wide and 300 - 32 = 268 high.
    EXPECT_EQ(rects[4], Rect(16, 16, 468, 268));
    EXPECT_EQ(rects[8], Rect(484, 0, 16, 16));
    float area = 0;
    for (const Rect& rect : rects) area += rect.size.width * rect.size.height;
    EXPECT_FLOAT_EQ(area, 500 * 300) << "the pieces tile the whole size";
}

TEST_F(NineSliceSpriteTest, ASizeBelowTheCapsShrinksThem) {
    engine::RefPtr<NineSliceSprite> panel = NineSliceSprite::create("images/panel.png", kInsets);
    // Two 16-pixel caps need 32, so at a width of 16 each shrinks to 8 and the centre column
    // vanishes. Two columns in three rows leave 6 pieces.
    panel->setPreferredSize(Size(16, 100));
    std::vector<Rect> rects = pieces(*panel);
    ASSERT_EQ(rects.size(), 6u) << "no centre column";
    float right = 0;
    for (const Rect& rect : rects) right = std::max(right, rect.getMaxX());
    EXPECT_FLOAT_EQ(right, 16);
    EXPECT_FLOAT_EQ(rects[0].size.width, 8);
}

TEST_F(NineSliceSpriteTest, AMissingImageDrawsNothing) {
    engine::RefPtr<NineSliceSprite> panel = NineSliceSprite::create("images/none.png", kInsets);
    panel->setContentSize(Size(100, 100));
    // The drawing is recorded directly because pieces() expects exactly one draw call, and here
    // there must be none.
    scenetest::RecordingRenderer renderer;
    panel->draw(renderer, panel->nodeToWorldTransform());
    EXPECT_TRUE(renderer.calls.empty());
}

}  // namespace
