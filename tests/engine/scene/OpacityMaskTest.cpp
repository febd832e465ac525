/*
 * Checks which rectangles of a small picture an opacity mask reports as wholly opaque, including
 * those that are empty, cross the edges or lie outside, and that a mask without pixels reports
 * none.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/scene/OpacityMask.h"

namespace {

using engine::OpacityMask;

// A 70 × 3 image (wider than one 64-bit word a row): opaque but for a hole at (66, 1) and a
// half-transparent pixel at (2, 2).
std::vector<unsigned char> pictureWithHoles() {
    constexpr int kWidth = 70, kHeight = 3;
    std::vector<unsigned char> rgba(kWidth * kHeight * 4, 255);
    // Four bytes a pixel with alpha last: the hole is pixel 1 * 70 + 66 = 136, so its alpha is
    // byte 547.
    rgba[(1 * kWidth + 66) * 4 + 3] = 0;
    rgba[(2 * kWidth + 2) * 4 + 3] = 128;
    return rgba;
}

// Right and bottom are exclusive: a rectangle from 60 to 66 ends just before the hole in column
// 66.
struct RectCase {
    const char* name;
    int left, top, right, bottom;
    bool opaque;
};

void PrintTo(const RectCase& c, std::ostream* out) {
    *out << c.name;
}

class OpacityMaskTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(OpacityMaskTest, KnowsWhichRectanglesAreWhollyOpaque) {
    const std::vector<unsigned char> rgba = pictureWithHoles();
    const OpacityMask mask(rgba.data(), 70, 3);
    const RectCase& c = GetParam();
    EXPECT_EQ(mask.isOpaque(c.left, c.top, c.right, c.bottom), c.opaque);
}

// The clipped case shrinks to columns 0 to 1 and rows 0 to 1, just short of the half-transparent
// pixel at (2, 2). A rectangle with no pixels left counts as not opaque.
INSTANTIATE_TEST_SUITE_P(Rectangles, OpacityMaskTest,
                         ::testing::Values(RectCase{"FirstRowAcrossTwoWords", 0, 0, 70, 1, true},
                                           RectCase{"RowWithTheHole", 0, 1, 70, 2, false},
                                           RectCase{"JustLeftOfTheHole", 60, 1, 66, 2, true},
                                           RectCase{"JustRightOfTheHole", 67, 0, 70, 3, true},
                                           RectCase{"TheHalfTransparentPixel", 2, 2, 3, 3, false},
                                           RectCase{"BeyondTheEdgesIsClipped", -5, -5, 2, 2, true},
                                           RectCase{"EmptyRectangle", 10, 1, 10, 2, false},
                                           RectCase{"WhollyOutside", 80, 0, 90, 3, false}),
                         [](const ::testing::TestParamInfo<RectCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(OpacityMask, WithoutPixelsNothingIsOpaque) {
    const OpacityMask none(nullptr, 4, 4);
    EXPECT_FALSE(none.isOpaque(0, 0, 4, 4));
    EXPECT_FALSE(OpacityMask().isOpaque(0, 0, 1, 1));
}

}  // namespace
