/*
 * Checks how DrawRuns cuts a list of triangles into runs and which state it gives them: blended or
 * not, smoothed (linear) or not. Quads are described in output pixels and texels, turned into
 * vertices by corners(), and split against the opacity mask of a texture whose right-hand columns
 * are clear. The table takes one quad at a time, covering position, scale, mirroring, turning and
 * alpha; the last test checks how several quads share runs.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/DrawRuns.h"
#include "engine/scene/OpacityMask.h"

namespace {

using engine::DrawRuns;
using engine::Vertex;

constexpr int kSide = 128;        // the texture's size in pixels
constexpr int kClearFromX = 100;  // its columns from here on are transparent
const int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

// Starts fully opaque white, then clears the alpha byte (the fourth of each pixel) in columns 100
// to 127, so a quad is opaque or not depending on how far right its texels reach.
engine::OpacityMask textureMask() {
    std::vector<unsigned char> rgba(kSide * kSide * 4, 255);
    for (int y = 0; y < kSide; ++y) {
        for (int x = kClearFromX; x < kSide; ++x) rgba[(y * kSide + x) * 4 + 3] = 0;
    }
    return engine::OpacityMask(rgba.data(), kSide, kSide);
}

// A quad in output pixels at (x, y), `width` × `height`, showing texels [u0, u1) × [0, texelsHigh).
struct Quad {
    float x, y, width, height;
    float u0, u1, texelsHigh;
    std::uint8_t alpha;
    bool rotated;  // a quarter turn: the texture's x runs down the screen
};

// Corners come in the order bottom left, bottom right, top left, top right, which kQuadIndices
// relies on. y runs down, so the bottom corners have the larger y and take v1.
std::vector<Vertex> corners(const Quad& q) {
    const engine::Color4B colour{255, 255, 255, q.alpha};
    const float v1 = q.texelsHigh / kSide;
    std::vector<engine::Vec2> uv = {
        {q.u0 / kSide, v1}, {q.u1 / kSide, v1}, {q.u0 / kSide, 0}, {q.u1 / kSide, 0}};
    // Moves the texture corners round by one: the top left now shows (u0, v1) and the bottom left
    // (u1, v1), so u grows down the screen.
    if (q.rotated) uv = {uv[1], uv[3], uv[0], uv[2]};
    return {Vertex{{q.x, q.y + q.height}, colour, uv[0]},
            Vertex{{q.x + q.width, q.y + q.height}, colour, uv[1]}, Vertex{{q.x, q.y}, colour, uv[2]},
            Vertex{{q.x + q.width, q.y}, colour, uv[3]}};
}

struct RunCase {
    const char* name;
    Quad quad;
    bool textured;
    int runs;  // 0: nothing to draw
    bool blended;
    bool linear;
};

// GoogleTest finds this by argument type and prints the case's name in a failure instead of its
// raw bytes.
void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.name;
}

class DrawRunsTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(DrawRunsTest, EachQuadGetsTheCheapestStateThatKeepsItsPixels) {
    const RunCase& c = GetParam();
    const engine::OpacityMask mask = textureMask();
    const std::vector<Vertex> vertices = corners(c.quad);
    DrawRuns runs;
    runs.split(vertices.data(), 4, kQuadIndices, 6, c.textured ? engine::Size(kSide, kSide) : engine::Size(),
               c.textured ? &mask : nullptr);
    ASSERT_EQ(static_cast<int>(runs.runs().size()), c.runs);
    // With no run there is no state to compare, so the blended and linear values of such a case
    // are not read.
    if (c.runs == 0) return;
    EXPECT_EQ(runs.runs()[0].indexCount, 6);
    EXPECT_EQ(runs.runs()[0].blended, c.blended);
    EXPECT_EQ(runs.runs()[0].linear, c.linear);
}

// The widths are chosen around clear column 100. One to one, 100 texels use columns 0 to 99 and
// stay opaque, while 110 reach the clear ones and need blending. Half a pixel off the grid calls
// for smoothing, which also takes in neighbouring texels: 90 texels keep well clear, but 100 touch
// column 100, so that quad is blended too. A quarter turn is expected to be linear even at one
// texel per pixel, whereas mirroring is not.
INSTANTIATE_TEST_SUITE_P(
    Quads, DrawRunsTest,
    ::testing::Values(
        RunCase{"OpaqueColour", {0, 0, 100, 100, 0, 0, 0, 255, false}, false, 1, false, false},
        RunCase{"TranslucentColour", {0, 0, 100, 100, 0, 0, 0, 10, false}, false, 1, true, false},
        RunCase{"InvisibleColour", {0, 0, 100, 100, 0, 0, 0, 0, false}, false, 0, true, true},
        RunCase{"OpaqueTexelsOneToOne", {10, 20, 100, 100, 0, 100, 100, 255, false}, true, 1, false, false},
        RunCase{"TexelsReachingTheClearColumns",
                {10, 20, 110, 100, 0, 110, 100, 255, false},
                true,
                1,
                true,
                false},
        RunCase{"HalfPixelOffPosition", {10.5f, 20, 90, 100, 0, 90, 100, 255, false}, true, 1, false, true},
        RunCase{"FilterReachingTheClearColumns",
                {10.5f, 20, 100, 100, 0, 100, 100, 255, false},
                true,
                1,
                true,
                true},
        RunCase{"DoubleSize", {10, 20, 100, 100, 0, 50, 50, 255, false}, true, 1, false, true},
        RunCase{"MirroredOneToOne", {10, 20, 100, 100, 100, 0, 100, 255, false}, true, 1, false, false},
        RunCase{"QuarterTurn", {10, 20, 95, 95, 0, 95, 95, 255, true}, true, 1, false, true},
        RunCase{"TranslucentTint", {10, 20, 100, 100, 0, 100, 100, 200, false}, true, 1, true, false},
        RunCase{"SmallOpaqueSpriteAloneTakesItsCheapestState",
                {10, 20, 40, 40, 0, 40, 40, 255, false},
                true,
                1,
                false,
                false}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

TEST(DrawRuns, ABatchSplitsOnlyWhereALargeQuadCanBeDrawnMoreCheaply) {
    const engine::OpacityMask mask = textureMask();
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    // A large opaque backdrop, then three small sprites off the pixel grid.
    const Quad quads[] = {{0, 0, 100, 100, 0, 100, 100, 255, false},
                          {5.5f, 5, 20, 20, 0, 20, 20, 255, false},
                          {30.5f, 5, 20, 20, 0, 20, 20, 255, false},
                          {55.5f, 5, 20, 20, 0, 20, 20, 255, false}};
    for (const Quad& quad : quads) {
        // Each quad's indices are shifted past the vertices already there, so the second quad
        // becomes 4, 5, 6, 6, 5, 7.
        const int base = static_cast<int>(vertices.size());
        for (const Vertex& v : corners(quad)) vertices.push_back(v);
        for (int index : kQuadIndices) indices.push_back(base + index);
    }
    DrawRuns runs;
    runs.split(vertices.data(), static_cast<int>(vertices.size()), indices.data(),
               static_cast<int>(indices.size()), engine::Size(kSide, kSide), &mask);
    // The backdrop's 6 indices form an unblended run; the three sprites share one linear run of 18
    // and are not split further. Together they make the 24 that went in, so nothing was dropped.
    ASSERT_EQ(runs.runs().size(), 2u);
    EXPECT_FALSE(runs.runs()[0].blended);
    EXPECT_EQ(runs.runs()[0].indexCount, 6);
    EXPECT_TRUE(runs.runs()[1].linear);
    EXPECT_EQ(runs.runs()[1].indexCount, 18);
    EXPECT_EQ(runs.indices().size(), indices.size());
}

}  // namespace
