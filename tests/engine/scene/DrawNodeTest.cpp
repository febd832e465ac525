/*
 * Draws polygons into a node, lets it draw to a recording renderer and checks the vertices that
 * arrive. Shapes pile up in the node until it is cleared, and drawing sends them together as one
 * call, with positions already in world space and the node's opacity worked into the colours.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SceneTestAssets.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/DrawNode.h"

namespace {

using engine::Color4F;
using engine::DrawNode;
using engine::Rect;
using engine::Vec2;

// The ground strip of the run: 960 × 80 centred at (480, 40).
const std::vector<Vec2> kStrip = {{0, 0}, {960, 0}, {960, 80}, {0, 80}};

TEST(DrawNodeTest, AFilledPolygonWithABorderIsOneUntexturedDrawCall) {
    engine::RefPtr<DrawNode> node = DrawNode::create();
    Color4F fill{75 / 255.0f, 64 / 255.0f, 49 / 255.0f, 1};
    node->drawPolygon(kStrip, fill, 2, fill);
    node->drawPolygon(kStrip, Color4F{0, 0, 0, 0.15f}, 1, Color4F{0, 0, 0, 1});

    scenetest::RecordingRenderer renderer;
    node->draw(renderer, node->nodeToWorldTransform());
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].texture, nullptr);
    // The 2-px border straddles the edges: 1 px out on every side.
    EXPECT_EQ(scenetest::boundsOf(renderer.calls[0]), Rect(-1, -1, 962, 82));
    EXPECT_EQ(renderer.calls[0].vertices[0].color, (engine::Color4B{75, 64, 49, 255}));
    // Each of the two polygons has 2 triangles for its fill and 2 for each of its 4 border edges:
    // 2 × (2 + 8) = 20.
    EXPECT_EQ(node->triangleCount(), 2 * (2 + 8u));
}

TEST(DrawNodeTest, TheBorderCornersAreMitredWithoutOverlap) {
    engine::RefPtr<DrawNode> node = DrawNode::create();
    // The fill is fully transparent and must add no vertices, or the count below would exceed 8.
    node->drawPolygon(kStrip, Color4F{0, 0, 0, 0}, 4, Color4F{1, 0, 0, 0.3f});
    scenetest::RecordingRenderer renderer;
    node->draw(renderer, node->nodeToWorldTransform());
    ASSERT_EQ(renderer.calls.size(), 1u);
    // Only the ring: four outer and four inner corners, exactly at ±2 px diagonally.
    const auto& vertices = renderer.calls[0].vertices;
    ASSERT_EQ(vertices.size(), 8u);
    for (int corner = 0; corner < 2; ++corner) {
        // The first two vertices are the outer and inner end of one mitre, at (-2, -2) and (2, 2)
        // in either order, since a 4 px border reaches 2 px to each side.
        Vec2 offset = vertices[corner].position;  // the first corner of the outline is (0, 0)
        EXPECT_NEAR(std::abs(offset.x), 2, 1e-3);
        EXPECT_NEAR(offset.y, offset.x, 1e-3);
    }
    EXPECT_NEAR(vertices[0].position.x, -vertices[1].position.x, 1e-3);
    // 0.3 × 255 = 76.5, rounded up to 77.
    EXPECT_EQ(vertices[0].color.a, 77);
}

TEST(DrawNodeTest, ClearRemovesEverythingAndDegeneratePolygonsDrawNothing) {
    engine::RefPtr<DrawNode> node = DrawNode::create();
    node->drawPolygon(kStrip, Color4F{1, 1, 1, 1}, 1, Color4F{1, 1, 1, 1});
    node->clear();
    // Four points on one line enclose no area, so neither fill nor border may appear.
    const std::vector<Vec2> line = {{0, 0}, {10, 0}, {10, 0}, {0, 0}};
    node->drawPolygon(line, Color4F{1, 1, 1, 1}, 1, Color4F{1, 1, 1, 1});
    scenetest::RecordingRenderer renderer;
    node->draw(renderer, node->nodeToWorldTransform());
    EXPECT_TRUE(renderer.calls.empty());
}

TEST(DrawNodeTest, TheNodeOpacityFadesTheShapes) {
    engine::RefPtr<DrawNode> node = DrawNode::create();
    // A border width of 0 adds nothing, so the bounds below are exactly those of the strip.
    node->drawPolygon(kStrip, Color4F{1, 1, 1, 1}, 0, Color4F{});
    node->setOpacity(51);
    node->setPosition(100, 0);
    scenetest::RecordingRenderer renderer;
    node->draw(renderer, node->nodeToWorldTransform());
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].vertices[0].color.a, 51);
    EXPECT_EQ(scenetest::boundsOf(renderer.calls[0]), Rect(100, 0, 960, 80));
}

}  // namespace
