/*
 * Checks how a 960 x 640 design area is fitted to a surface of another size and how points are
 * carried between the two. The parameterised test compares the viewport computed for each surface
 * and scale mode with one worked out by hand. The mapping tests then take a fit and convert points
 * through it, including points in the bars and on an empty surface.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/platform/ViewFit.h"

namespace engine {
namespace {

const Size kDesign(960.0f, 640.0f);

struct FitCase {
    std::string name;
    Size surface;
    ScaleMode mode;
    Rect viewport;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class ViewFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(ViewFitTest, PlacesTheDesignAreaOnTheSurface) {
    const FitCase& c = GetParam();
    ViewFit fit = fitDesignToSurface(kDesign, c.surface, c.mode);
    // The slack absorbs float rounding, as in the tall case, whose viewport has thirds of a pixel.
    constexpr float kPixel = 1e-3f;
    EXPECT_NEAR(fit.viewport.origin.x, c.viewport.origin.x, kPixel);
    EXPECT_NEAR(fit.viewport.origin.y, c.viewport.origin.y, kPixel);
    EXPECT_NEAR(fit.viewport.size.width, c.viewport.size.width, kPixel);
    EXPECT_NEAR(fit.viewport.size.height, c.viewport.size.height, kPixel);
}

// Letterbox takes the smaller of the two scales and centres the picture: for 1200 x 500 that is
// min(1.25, 0.78125), so 750 x 500 with (1200 - 750) / 2 = 225 at each side. Integer rounds that
// scale down: 2000 x 1400 gives 2.08, so 2. Below 1 it keeps the fraction: 600 x 600 gives 0.625,
// so 600 x 400.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ViewFitTest,
    ::testing::Values(
        FitCase{"SameShape", Size(1920, 1280), ScaleMode::Letterbox, Rect(0, 0, 1920, 1280)},
        FitCase{"WideGetsSideBars", Size(1200, 500), ScaleMode::Letterbox, Rect(225, 0, 750, 500)},
        FitCase{"TallGetsTopAndBottomBars", Size(500, 700), ScaleMode::Letterbox,
                Rect(0, 183.333333f, 500, 333.333333f)},
        FitCase{"PhoneLandscape", Size(844, 390), ScaleMode::Letterbox, Rect(129.5f, 0, 585, 390)},
        FitCase{"StretchCoversAll", Size(1200, 500), ScaleMode::Stretch, Rect(0, 0, 1200, 500)},
        FitCase{"IntegerFloorsTheScale", Size(2000, 1400), ScaleMode::Integer, Rect(40, 60, 1920, 1280)},
        FitCase{"IntegerTwice", Size(1920, 1300), ScaleMode::Integer, Rect(0, 10, 1920, 1280)},
        FitCase{"IntegerTooSmallLetterboxes", Size(600, 600), ScaleMode::Integer, Rect(0, 100, 600, 400)}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

TEST(ViewFitMapping, BarsGiveNoDesignPoint) {
    ViewFit fit = fitDesignToSurface(kDesign, Size(1200, 500), ScaleMode::Letterbox);
    EXPECT_FALSE(fit.surfaceToDesign(Vec2(100, 250)).has_value());
    EXPECT_FALSE(fit.surfaceToDesign(Vec2(1100, 250)).has_value());
}

// The picture is 750 x 500 at x 225 on a 1200 x 500 surface.
TEST(ViewFitMapping, SideBarsGiveTheNearestEdgeAndNothingElseDoes) {
    const ViewFit fit = fitDesignToSurface(kDesign, Size(1200, 500), ScaleMode::Letterbox);
    struct Case {
        Vec2 surface;
        std::optional<Vec2> design;
    };
    // The bar fixes x at 0 or 960, while y still follows the point: surface y 0 is design 640, and
    // 500 is design 0.
    for (const Case& c : {Case{Vec2(100, 250), Vec2(0, 320)}, Case{Vec2(1100, 0), Vec2(960, 640)},
                          Case{Vec2(1199, 500), Vec2(960, 0)}, Case{Vec2(600, 250), std::nullopt}}) {
        SCOPED_TRACE(testing::Message() << c.surface.x << ", " << c.surface.y);
        const std::optional<Vec2> design = fit.sideBarToDesign(c.surface);
        ASSERT_EQ(design.has_value(), c.design.has_value());
        if (!design) continue;
        EXPECT_FLOAT_EQ(design->x, c.design->x);
        EXPECT_FLOAT_EQ(design->y, c.design->y);
    }
    // The scale is 1 here, which leaves 130 pixels above and below the picture, so y 50 lies in
    // the upper bar.
    const ViewFit tall = fitDesignToSurface(kDesign, Size(960, 900), ScaleMode::Letterbox);
    EXPECT_FALSE(tall.sideBarToDesign(Vec2(480, 50)).has_value()) << "a bar above the picture is no side bar";
}

TEST(ViewFitMapping, CornersAndCentreMapBothWays) {
    ViewFit fit = fitDesignToSurface(kDesign, Size(1200, 500), ScaleMode::Letterbox);
    // Surface y grows downwards and design y upwards, so the picture's top left is design (0,
    // 640).
    auto topLeft = fit.surfaceToDesign(Vec2(225, 0));
    ASSERT_TRUE(topLeft.has_value());
    EXPECT_FLOAT_EQ(topLeft->x, 0.0f);
    EXPECT_FLOAT_EQ(topLeft->y, 640.0f);
    auto centre = fit.surfaceToDesign(Vec2(600, 250));
    ASSERT_TRUE(centre.has_value());
    EXPECT_FLOAT_EQ(centre->x, 480.0f);
    EXPECT_FLOAT_EQ(centre->y, 320.0f);
    Vec2 back = fit.designToSurface(Vec2(480.0f, 320.0f));
    EXPECT_FLOAT_EQ(back.x, 600.0f);
    EXPECT_FLOAT_EQ(back.y, 250.0f);
}

TEST(ViewFitMapping, EmptySurfaceDoesNotDivideByZero) {
    // With no surface to measure, the scale falls back to 1 and no point counts as inside the
    // picture.
    ViewFit fit = fitDesignToSurface(kDesign, Size(0, 0), ScaleMode::Letterbox);
    EXPECT_FLOAT_EQ(fit.scaleX, 1.0f);
    EXPECT_FALSE(fit.surfaceToDesign(Vec2(5, 5)).has_value());
}

}  // namespace
}  // namespace engine
