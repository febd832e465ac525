/*
 * Checks the picture comparison on small grey pictures whose differences are known exactly. One
 * test varies how many pixels change and by how much under a fixed tolerance; the other shows that
 * unequal sizes fail even the loosest one.
 */
#include <gtest/gtest.h>

#include "tools/image-compare/ImageDifference.h"

namespace {

using imagecompare::compare;
using imagecompare::Picture;
using imagecompare::Tolerance;

// A 10 x 10 grey picture.
Picture grey() {
    Picture picture;
    picture.width = 10;
    picture.height = 10;
    picture.rgba.assign(10 * 10 * 4, 128);
    return picture;
}

// `count` pixels of the picture, from the first, changed by `step` in their green channel.
Picture withChangedPixels(int count, int step) {
    Picture picture = grey();
    // Four bytes per pixel, green second. The largest step used, 100, gives 228 and still fits the
    // byte.
    for (int i = 0; i < count; ++i) picture.rgba[static_cast<std::size_t>(i) * 4 + 1] += step;
    return picture;
}

TEST(ImageDifference, CountsPixelsBeyondTheChannelToleranceAndMatchesUpToTheShare) {
    struct Case {
        const char* name;
        int changed;
        int step;
        long differing;
        bool matches;
    };
    // A step of 16 is still tolerated and 17 is not, so the rows lie right at both limits.
    const Tolerance tolerance{16, 0.02};  // 2 of the 100 pixels may differ
    const Case cases[] = {
        {"identical", 0, 0, 0, true},
        {"small steps everywhere", 100, 16, 0, true},
        {"two pixels beyond", 2, 17, 2, true},
        {"three pixels beyond", 3, 17, 3, false},
        {"everything beyond", 100, 100, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto difference = compare(grey(), withChangedPixels(c.changed, c.step), tolerance);
        EXPECT_TRUE(difference.sameSize);
        EXPECT_EQ(difference.pixels, 100);
        EXPECT_EQ(difference.differingPixels, c.differing);
        // The largest step is reported even when no pixel counts as differing, as with 16 in the
        // second row.
        EXPECT_EQ(difference.largestChannelStep, c.step);
        EXPECT_EQ(difference.within(tolerance), c.matches);
    }
}

TEST(ImageDifference, PicturesOfDifferentSizesNeverMatch) {
    Picture wide = grey();
    // 20 x 5 keeps the same 100 pixels and bytes, so only the shape differs.
    wide.width = 20;
    wide.height = 5;
    const auto difference = compare(grey(), wide, Tolerance{255, 1.0});
    EXPECT_FALSE(difference.sameSize);
    EXPECT_FALSE(difference.within(Tolerance{255, 1.0}));
}

}  // namespace
