/*
 * Checks which triangles of a frame are reported as hidden and whether the frame covers the whole
 * output. A small Frame helper gathers rectangles in drawing order, keeps one opaque flag per
 * triangle, and hands the lists to HiddenTriangles. The tests then ask about the triangle numbers
 * that add() returned, where the second half of a rectangle is that number plus one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/platform/HiddenTriangles.h"

namespace {

using engine::Vertex;

constexpr int kWidth = 960, kHeight = 640;

// A frame of rectangles in output pixels (y down), each two triangles in the order sprites give.
class Frame {
public:
    // Returns the rectangle's first triangle.
    int add(float left, float top, float right, float bottom, bool opaque,
            const int order[6] = kSpriteOrder) {
        // Taken before the four corners are added, so the indices point at this rectangle's own
        // vertices.
        const int base = static_cast<int>(vertices.size());
        for (const engine::Vec2 p : {engine::Vec2(left, bottom), engine::Vec2(right, bottom),
                                     engine::Vec2(left, top), engine::Vec2(right, top)}) {
            vertices.push_back(Vertex{p, engine::Color4B{255, 255, 255, 255}, {}});
        }
        for (int i = 0; i < 6; ++i) indices.push_back(base + order[i]);
        // One flag for each of the two triangles; this-> is needed because the parameter has the
        // same name.
        this->opaque.insert(this->opaque.end(), {opaque, opaque});
        return static_cast<int>(this->opaque.size()) - 2;
    }
    // The vertices and indices go in as bare pointers, so the length of the opaque list is what
    // tells how many triangles there are.
    engine::HiddenTriangles find() const {
        engine::HiddenTriangles hidden;
        hidden.find(vertices.data(), indices.data(), opaque, kWidth, kHeight);
        return hidden;
    }

    static constexpr int kSpriteOrder[6] = {0, 1, 2, 2, 1, 3};
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::vector<std::uint8_t> opaque;
};

// Neither half covers the layer alone; the two have to be taken together. The count of 4 is two
// triangles of the layer and two of the translucent picture, which is hidden although it is not
// opaque itself.
TEST(HiddenTriangles, AFullScreenLayerUnderOpaquePicturesThatTileTheScreenIsHidden) {
    Frame frame;
    const int layer = frame.add(0, 0, kWidth, kHeight, true);
    const int translucent = frame.add(100, 100, 200, 200, false);
    frame.add(0, 0, kWidth, 320, true);
    frame.add(0, 320, kWidth, kHeight, true);
    const engine::HiddenTriangles hidden = frame.find();
    EXPECT_TRUE(hidden.hidden(layer));
    EXPECT_TRUE(hidden.hidden(layer + 1));
    EXPECT_TRUE(hidden.hidden(translucent));
    EXPECT_EQ(hidden.hiddenCount(), 4);
    EXPECT_TRUE(hidden.coversOutput());
}

TEST(HiddenTriangles, WhatShowsAnywhereIsDrawn) {
    struct Case {
        const char* what;
        float left, top, right, bottom;
        bool opaque;
    };
    // Each cover just fails to hide the layer. A right edge at 959 leaves column 959 open, and one
    // at 959.5 covers half of it, which must not count as covered.
    const Case cases[] = {
        {"a translucent picture on top", 0, 0, kWidth, kHeight, false},
        {"a gap of one pixel column", 0, 0, kWidth - 1, kHeight, true},
        {"an edge half across the last column", 0, 0, kWidth - 0.5f, kHeight, true},
        {"an edge half across the first row", 0, 0.5f, kWidth, kHeight, true},
    };
    for (const Case& c : cases) {
        Frame frame;
        const int layer = frame.add(0, 0, kWidth, kHeight, true);
        frame.add(c.left, c.top, c.right, c.bottom, c.opaque);
        const engine::HiddenTriangles hidden = frame.find();
        EXPECT_FALSE(hidden.hidden(layer)) << c.what;
        EXPECT_FALSE(hidden.hidden(layer + 1)) << c.what;
    }
}

// The full-screen cover is drawn first here, so the small picture lies on top of it and both stay
// visible.
TEST(HiddenTriangles, OnlyLaterPicturesHideAndAPictureNeverHidesItself) {
    Frame frame;
    const int cover = frame.add(0, 0, kWidth, kHeight, true);
    const int small = frame.add(10, 10, 20, 20, true);
    const engine::HiddenTriangles hidden = frame.find();
    EXPECT_FALSE(hidden.hidden(cover));
    EXPECT_FALSE(hidden.hidden(cover + 1));
    EXPECT_FALSE(hidden.hidden(small));
    EXPECT_EQ(hidden.hiddenCount(), 0);
}

// Each triangle has half the rectangle's area and together they touch all four corners, so adding
// areas or taking the bounding box would wrongly accept them. At x = 480 both begin at y = 320,
// far below the small picture at 5 to 10.
TEST(HiddenTriangles, TwoHalvesThatOverlapAreNoRectangle) {
    // Both triangles keep the bottom edge: they overlap, and the middle of the top edge is in neither.
    constexpr int kOverlapping[6] = {0, 1, 2, 0, 1, 3};
    Frame frame;
    const int small = frame.add(470, 5, 490, 10, true);
    frame.add(0, 0, kWidth, kHeight, true, kOverlapping);
    EXPECT_FALSE(frame.find().hidden(small));
}

// The picture ends at x = -10, left of the output, so it is hidden without anything opaque
// covering the whole screen.
TEST(HiddenTriangles, APictureOffTheOutputIsHidden) {
    Frame frame;
    const int off = frame.add(-300, 10, -10, 50, false);
    frame.add(0, 0, kWidth - 1, kHeight, true);
    const engine::HiddenTriangles hidden = frame.find();
    EXPECT_TRUE(hidden.hidden(off));
    EXPECT_FALSE(hidden.coversOutput()) << "the last column is open";
}

}  // namespace
