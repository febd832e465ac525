// The window on a desktop as a player has one: an X server with a window manager that frames windows
// (Xvfb and openbox, each test a desktop of its own) and SDL's X11 driver. What the desktop does
// arrives as events; the tests wait for them in bounded turns, never on a clock of their own.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/GLView.h"
#include "engine/platform/PlatformEvent.h"
#include "support/VirtualDesktop.h"
#include "tests/engine/platform/sdl/WindowProbe.h"

namespace {

using namespace engine;
using windowProbe::reportsThePlayerLeaving;
using windowProbe::theWindow;

// Turns of polling before what the desktop should do counts as never done; a turn ends with the
// next event, or after kTurnMilliseconds without one.
constexpr int kPollTurns = 200;
constexpr int kTurnMilliseconds = 50;

struct Frame {
    int x = 0, y = 0, width = 0, height = 0;  // the window's outer edges, title bar included
    int top = 0, left = 0, bottom = 0, right = 0;
    bool framed() const { return top != 0 || left != 0 || bottom != 0 || right != 0; }
};

Frame frameNow() {
    Frame frame;
    SDL_Window* window = theWindow();
    SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right);
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &width, &height);
    frame.x = x - frame.left;
    frame.y = y - frame.top;
    frame.width = width + frame.left + frame.right;
    frame.height = height + frame.top + frame.bottom;
    return frame;
}

class WindowOnDesktop : public ::testing::Test {
protected:
    // SDL's video on a desktop of its own; false (the test skipped or failed) without one.
    bool startDesktop(int width, int height) {
        GLView::close();
        stopVideo();
        support::startDesktopForTest(width, height, desktop_);
        // Another test of this process may have asked for the offscreen driver above the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
        return desktop_ != nullptr;
    }
    void TearDown() override {
        GLView::close();
        // Stopping video unloads the GL driver, whose own leaks LeakSanitizer then can no longer put
        // down to it: a process of this test alone (as CTest runs each) keeps video to its end.
        if (::testing::UnitTest::GetInstance()->test_to_run_count() > 1) stopVideo();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        desktop_.reset();
    }

    GLView* open(ViewOptions options) {
        options.mode = ViewOptions::Mode::Window;
        return GLView::open(options);
    }
    // Polls until `done` holds; false when it never does within the turns.
    bool pollUntil(GLView& view, const std::function<bool()>& done) {
        for (int turn = 0; turn < kPollTurns; ++turn) {
            view.pollEvents(events_);
            if (done()) return true;
            view.waitEvents(kTurnMilliseconds);
        }
        return false;
    }

    std::vector<PlatformEvent> events_;

private:
    // SDL's video on the driver it was started with (the offscreen one other tests of this process
    // use, or a desktop's that is about to go) stopped, so that the next start takes the one asked
    // for; the GL driver the engine keeps loaded goes with it.
    static void stopVideo() {
        if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
        SDL_GL_UnloadLibrary();
        while (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }

    std::unique_ptr<support::VirtualDesktop> desktop_;
};

// A run opens on its pause popup when the window reports itself lost while it is being made.
TEST_F(WindowOnDesktop, OpensWithoutReportingThePlayerLeaving) {
    if (!startDesktop(1280, 800)) return;
    GLView* view = open({});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->rendererName(), "opengl");
    ASSERT_TRUE(pollUntil(*view, [] { return frameNow().framed(); })) << "the window manager framed it";
    EXPECT_FALSE(reportsThePlayerLeaving(events_));
}

// The settings screen switches full screen through the view: the window fills the screen, and comes
// back to its own size, its place kept for the next start.
TEST_F(WindowOnDesktop, FullScreenIsSwitchedFromTheGameAndBack) {
    if (!startDesktop(1280, 800)) return;
    ViewOptions options;
    options.width = 960;
    options.height = 640;
    GLView* view = open(options);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->canChangeWindow());
    ASSERT_TRUE(pollUntil(*view, [] { return frameNow().framed(); }));
    ASSERT_FALSE(view->isFullscreen());

    view->setFullscreen(true);
    EXPECT_TRUE(view->isFullscreen());
    EXPECT_TRUE(pollUntil(*view, [&] { return view->getFrameSize().width == 1280.0f; }))
        << "the picture fills the screen";
    std::optional<WindowPlacement> place = view->placement();
    ASSERT_TRUE(place);
    EXPECT_TRUE(place->fullscreen);

    view->setFullscreen(false);
    EXPECT_FALSE(view->isFullscreen());
    EXPECT_TRUE(pollUntil(*view, [&] { return view->getFrameSize().width == 960.0f; }))
        << "back to the window's own size";
    place = view->placement();
    ASSERT_TRUE(place);
    EXPECT_FALSE(place->fullscreen);
    EXPECT_EQ(place->width, 960);
}

// The place kept is the frame's corner, where the window manager puts the frame of a window that
// asks to open there: start after start, the window stays where it was.
TEST_F(WindowOnDesktop, OpensWhereItWasStartAfterStart) {
    if (!startDesktop(1280, 800)) return;
    const Vec2 start(200, 100);
    Vec2 kept = start;
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("start " + std::to_string(run));
        ViewOptions options;
        options.position = kept;
        GLView* view = open(options);
        ASSERT_NE(view, nullptr);
        // Framed, and SDL told where the window manager put the window inside its frame.
        ASSERT_TRUE(pollUntil(*view, [&] {
            const Frame frame = frameNow();
            return frame.framed() && frame.x == static_cast<int>(kept.x) &&
                   frame.y == static_cast<int>(kept.y);
        })) << "the frame's corner is where the window asked to open";
        const std::optional<WindowPlacement> place = view->placement();
        ASSERT_TRUE(place && place->hasPosition);
        EXPECT_EQ(place->x, start.x);
        EXPECT_EQ(place->y, start.y);
        kept = Vec2(static_cast<float>(place->x), static_cast<float>(place->y));
        GLView::close();
    }
}

// The settings' own example, 1200 x 800 at 100, 60, on a 1280 x 800 screen: the frame is kept on the
// screen, the window as large as fits.
TEST_F(WindowOnDesktop, ASavedPlaceAndSizeAreKeptOnTheScreen) {
    if (!startDesktop(1280, 800)) return;
    ViewOptions options;
    options.position = Vec2(100, 60);
    options.width = 1200;
    options.height = 800;
    GLView* view = open(options);
    ASSERT_NE(view, nullptr);
    const auto onTheScreen = [] {
        const Frame frame = frameNow();
        return frame.framed() && frame.x >= 0 && frame.y >= 0 && frame.x + frame.width <= 1280 &&
               frame.y + frame.height <= 800;
    };
    ASSERT_TRUE(pollUntil(*view, onTheScreen)) << "the frame at " << frameNow().x << "," << frameNow().y
                                               << ", " << frameNow().width << " x " << frameNow().height;
    const Frame frame = frameNow();
    EXPECT_EQ(frame.width - frame.left - frame.right, 1200) << "it fits as wide as it was";
    EXPECT_EQ(frame.height, 800) << "as tall as the screen, title bar included";
    const std::optional<WindowPlacement> place = view->placement();
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->x, frame.x);
    EXPECT_EQ(place->y, frame.y);
    EXPECT_EQ(place->height, 800 - frame.top - frame.bottom);
}

// A first window (no size of its own) takes the largest whole-number scale of 960 x 640 that takes
// at most 85% of the screen's width and height. One screen a test: each has a desktop of its own.
struct FirstWindowCase {
    int screenWidth, screenHeight;
    int width, height;
};

void PrintTo(const FirstWindowCase& c, std::ostream* out) {
    *out << c.screenWidth << " x " << c.screenHeight << " screen";
}

class FirstWindowOnDesktop : public WindowOnDesktop, public ::testing::WithParamInterface<FirstWindowCase> {};

TEST_P(FirstWindowOnDesktop, SuitsTheScreen) {
    const FirstWindowCase& c = GetParam();
    if (!startDesktop(c.screenWidth, c.screenHeight)) return;
    ViewOptions options;
    options.sizeForDisplay = true;
    GLView* view = open(options);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(pollUntil(*view, [] { return frameNow().framed(); }));
    int width = 0, height = 0;
    SDL_GetWindowSize(theWindow(), &width, &height);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstWindowOnDesktop,
                         ::testing::Values(FirstWindowCase{1280, 800, 960, 640},
                                           FirstWindowCase{3840, 2160, 1920, 1280}),
                         [](const ::testing::TestParamInfo<FirstWindowCase>& info) {
                             return std::to_string(info.param.screenWidth) + "x" +
                                    std::to_string(info.param.screenHeight);
                         });

}  // namespace
