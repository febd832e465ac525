// Where the desktop window opens: the first window's scale for the display, the display a saved
// place belongs to, and a window kept with its frame on the usable area.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/platform/sdl/WindowGeometry.h"

namespace engine {
// The test library finds this overload by the argument's namespace, so it has to live in engine. A
// failed comparison then prints a box as "960x640 at 160,80" instead of raw bytes.
void PrintTo(const DesktopBox& box, std::ostream* out) {
    *out << box.width << "x" << box.height << " at " << box.x << "," << box.y;
}
}  // namespace engine

namespace {

using engine::DesktopBox;
using engine::FrameBorders;

constexpr FrameBorders kNoFrame{};
// The first value is the top edge: the cases below keep a window's y at least 20 under the usable
// top, and its x at least 1 from the side.
constexpr FrameBorders kTitleBar{20, 1, 1, 1};  // openbox's default theme
constexpr int kMinWidth = 480;
constexpr int kMinHeight = 320;

// The scale is the largest whole number at which both sides of the 960 x 640 design take at most
// 85% of the usable area, and never less than 1, even where the design doesn't fit. At 2x the
// window is 1920 x 1280; 1920 / 0.85 is 2258.8, so a width of 2259 allows it and 2258 does not.
TEST(WindowGeometry, TheFirstWindowTakesTheLargestWholeScaleThatFitsComfortably) {
    const struct {
        const char* name;
        DesktopBox usable;
        int scale;
    } cases[] = {
        {"a screen smaller than the design", {0, 0, 800, 600}, 1},
        {"1280 x 800", {0, 0, 1280, 800}, 1},
        {"1920 x 1080 less a panel", {0, 0, 1920, 1048}, 1},
        {"2560 x 1440: 2x would take 89% of its height", {0, 0, 2560, 1440}, 1},
        {"3840 x 2160", {0, 0, 3840, 2160}, 2},
        {"3840 x 2160 less a panel", {0, 32, 3840, 2128}, 2},
        {"5120 x 2880", {0, 0, 5120, 2880}, 3},
        {"a portrait 2160 x 3840: the width decides", {0, 0, 2160, 3840}, 1},
        {"7680 x 4320", {0, 0, 7680, 4320}, 5},
        {"exactly 85% fits", {0, 0, 2259, 1506}, 2},
        {"just below 85% does not", {0, 0, 2258, 1506}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::firstWindowScale(960, 640, c.usable), c.scale);
    }
}

// The widths shared with each display decide the two cases that straddle x = 1920. A frame from
// 1500 to 2460 has 420 on the first and 540 on the second; one from 1400 to 2360 has 520 and 440.
// A frame that touches no display falls back to index 0, and -1 is the answer only for an empty
// list.
TEST(WindowGeometry, APlaceBelongsToTheDisplayItOverlapsMost) {
    const std::vector<DesktopBox> twoDisplays = {{0, 0, 1920, 1080}, {1920, 0, 2560, 1440}};
    const struct {
        const char* name;
        DesktopBox frame;
        std::vector<DesktopBox> displays;
        int display;
    } cases[] = {
        {"on the first", {100, 100, 960, 640}, twoDisplays, 0},
        {"on the second", {2000, 100, 960, 640}, twoDisplays, 1},
        {"across, mostly on the second", {1500, 100, 960, 640}, twoDisplays, 1},
        {"across, mostly on the first", {1400, 100, 960, 640}, twoDisplays, 0},
        {"on a display that is gone", {5000, 100, 960, 640}, twoDisplays, 0},
        {"above every display", {100, -2000, 960, 640}, twoDisplays, 0},
        {"no display at all", {100, 100, 960, 640}, {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::displayFor(c.frame, c.displays), c.display);
    }
}

// The boxes describe the window without its frame, so the borders are taken off the usable area
// first. For 1200 x 800 on 1280 x 800 the height left is 800 - 20 - 1 = 779, and the right edge
// allows x up to 1280 - 1 - 1200 = 79. When even the minimum size doesn't fit, the minimum wins:
// the top left corner stays visible and the window runs past the right and bottom.
TEST(WindowGeometry, AWindowIsMovedAndShrunkAsLittleAsItsFrameNeedsToStayOnTheUsableArea) {
    const DesktopBox screen{0, 0, 1280, 800};
    const DesktopBox belowAPanel{0, 28, 1920, 1052};
    const DesktopBox rightDisplay{1920, 0, 2560, 1440};
    const struct {
        const char* name;
        DesktopBox window;
        FrameBorders borders;
        DesktopBox usable;
        DesktopBox kept;
    } cases[] = {
        {"inside: unchanged", {200, 100, 960, 640}, kTitleBar, screen, {200, 100, 960, 640}},
        {"its title bar on the top edge", {200, 20, 960, 640}, kTitleBar, screen, {200, 20, 960, 640}},
        {"its title bar above the top edge", {200, 5, 960, 640}, kTitleBar, screen, {200, 20, 960, 640}},
        {"1200 x 800 at 100, 60 on 1280 x 800", {100, 60, 1200, 800}, kTitleBar, screen, {79, 20, 1200, 779}},
        {"the same without a frame", {100, 60, 1200, 800}, kNoFrame, screen, {80, 0, 1200, 800}},
        {"under a panel", {300, 10, 960, 640}, kTitleBar, belowAPanel, {300, 48, 960, 640}},
        {"off the left edge", {-500, 100, 960, 640}, kTitleBar, screen, {1, 100, 960, 640}},
        {"off the right edge", {1000, 100, 960, 640}, kTitleBar, screen, {319, 100, 960, 640}},
        {"below the bottom", {200, 700, 960, 640}, kTitleBar, screen, {200, 159, 960, 640}},
        {"larger than the screen", {0, 0, 3000, 2000}, kTitleBar, screen, {1, 20, 1278, 779}},
        {"on a display to the right", {1800, 100, 960, 640}, kTitleBar, rightDisplay, {1921, 100, 960, 640}},
        {"a display smaller than the smallest window",
         {50, 50, 960, 640},
         kTitleBar,
         {0, 0, 400, 300},
         {1, 20, kMinWidth, kMinHeight}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::keepFrameWithin(c.window, c.borders, c.usable, kMinWidth, kMinHeight), c.kept);
    }
}

// Only the size of the first box matters; its position is replaced. The offset of the usable area
// has to be added to half the spare room: below a 32-pixel panel y is 32 + (2128 - 1280) / 2 =
// 456, and on the right display x is 1920 + (2560 - 960) / 2 = 2720.
TEST(WindowGeometry, AWindowWithoutAPlaceIsCentredOnTheUsableArea) {
    EXPECT_EQ(engine::centredIn({0, 0, 960, 640}, {0, 0, 1280, 800}), (DesktopBox{160, 80, 960, 640}));
    EXPECT_EQ(engine::centredIn({0, 0, 1920, 1280}, {0, 32, 3840, 2128}), (DesktopBox{960, 456, 1920, 1280}));
    EXPECT_EQ(engine::centredIn({0, 0, 960, 640}, {1920, 0, 2560, 1440}), (DesktopBox{2720, 400, 960, 640}));
}

}  // namespace
