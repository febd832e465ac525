#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/engine/platform/sdl/WindowProbe.h"

namespace {

using namespace engine;
using windowProbe::reportsThePlayerLeaving;
using windowProbe::theWindow;

GLView* openWindow(ViewOptions options = {}) {
    options.mode = ViewOptions::Mode::Window;
    return GLView::open(options);
}

void pushWindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.windowID = SDL_GetWindowID(theWindow());
    SDL_PushEvent(&event);
}

// Counts how often it is drawn.
class DrawCount : public Node {
public:
    static DrawCount* create() {
        auto* node = new DrawCount();
        node->init();
        node->autorelease();
        return node;
    }
    void draw(Renderer&, const AffineTransform&) override { ++draws; }
    int draws = 0;
};

// Notes every touch it is given.
class TouchLog : public Layer {
public:
    static TouchLog* create() {
        auto* layer = new TouchLog();
        layer->init();
        layer->autorelease();
        return layer;
    }
    bool onTouchBegan(const Touch& touch) override {
        char line[64];
        std::snprintf(line, sizeof line, "began %.0f,%.0f", touch.location.x, touch.location.y);
        lines.push_back(line);
        return true;
    }
    void onTouchEnded(const Touch&) override { lines.push_back("ended"); }
    std::vector<std::string> lines;
};

// The desktop window (here on SDL's offscreen driver, which the tests run with): platform input
// reaches the running scene as touches at step 1 of the next frame; the full-screen shortcut is
// the window's own and never a touch.
TEST(SdlWindowView, KeysReachTheSceneAsTouchesAndF11StaysWithTheWindow) {
    ViewOptions options;
    options.mode = ViewOptions::Mode::Window;
    GLView* view = GLView::open(options);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isWindow());
    Director* director = Director::getInstance();
    director->setOpenGLView(view);
    Scene* scene = Scene::create();
    TouchLog* log = TouchLog::create();
    log->setTouchEnabled(true);
    scene->addChild(log);
    director->runWithScene(scene);
    director->stepFrame();

    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_F11;
    SDL_PushEvent(&event);
    event.key.keysym.scancode = SDL_SCANCODE_RIGHT;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    SDL_PushEvent(&event);
    director->stepFrame();

    EXPECT_EQ(log->lines, (std::vector<std::string>{"began 880,400", "ended"}));
    director->end();
    AutoreleasePool::instance().drain();
    GLView::close();
    EXPECT_EQ(director->getOpenGLView(), nullptr);
}

// A window opened with a gamecontrollerdb.txt adds its mappings and says how many; it never gets
// smaller than half the design size, and it tells where it stands for the next start.
TEST(SdlWindowView, AddsControllerMappingsKeepsAMinimumSizeAndTellsItsPlace) {
    const std::filesystem::path mappings =
        std::filesystem::temp_directory_path() / ("parcel-rush-pads-" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(mappings);
        out << "# one pad\n"
               "03000000341200007856000001000000,Parcel Test Pad,a:b0,b:b1,x:b2,y:b3,start:b7,"
               "platform:Linux,\n";
    }
    std::vector<std::string> lines;
    setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    ViewOptions options;
    options.mode = ViewOptions::Mode::Window;
    options.width = 1000;  // within the offscreen driver's one display, 1024 x 768
    options.height = 500;
    options.controllerMappings = mappings;
    GLView* view = GLView::open(options);
    setLogSink(nullptr);
    std::filesystem::remove(mappings);
    ASSERT_NE(view, nullptr);

    const std::string expected = "Gamepads: 1 mappings from " + mappings.string();
    std::string logged;
    for (const std::string& line : lines) logged += line + "\n";
    EXPECT_NE(logged.find(expected), std::string::npos) << logged;
    SDL_JoystickGUID guid = SDL_JoystickGetGUIDFromString("03000000341200007856000001000000");
    char* mapping = SDL_GameControllerMappingForGUID(guid);
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Parcel Test Pad"), std::string::npos);
    SDL_free(mapping);

    SDL_Window* window = theWindow();
    ASSERT_NE(window, nullptr);
    int minWidth = 0, minHeight = 0;
    SDL_GetWindowMinimumSize(window, &minWidth, &minHeight);
    EXPECT_EQ(minWidth, 480);
    EXPECT_EQ(minHeight, 320);

    const std::optional<WindowPlacement> place = view->placement();
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->width, 1000);
    EXPECT_EQ(place->height, 500);
    EXPECT_FALSE(place->fullscreen);
    GLView::close();
}

// A window opens without telling of a loss of itself, whichever renderer draws it: SDL makes a
// window again when the renderer needs another kind, hiding it on the way, and a run would take
// that for the player leaving and open on its pause popup.
TEST(SdlWindowView, OpensWithoutReportingThePlayerLeaving) {
    const struct {
        const char* name;
        const char* renderDriver;  // nullptr: SDL's choice
        bool software;
        const char* renderer;
    } cases[] = {
        {"the GL renderer", nullptr, false, "opengl"},
        {"a GLES renderer, for which SDL makes the window again", "opengles2", false, "opengles2"},
        {"the software renderer", nullptr, true, "software"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.renderDriver) SDL_SetHint(SDL_HINT_RENDER_DRIVER, c.renderDriver);
        ViewOptions options;
        options.forceSoftwareRenderer = c.software;
        GLView* view = openWindow(options);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->rendererName(), c.renderer);
        std::vector<PlatformEvent> events;
        view->pollEvents(events);
        EXPECT_FALSE(reportsThePlayerLeaving(events));
        GLView::close();
    }
}

// A window kept from an earlier session opens on the displays there are now (here the offscreen
// driver's one display, 1024 x 768, where windows have no frame), shrunk if it must be; a window
// with no size of its own takes the scale that suits the display.
TEST(SdlWindowView, OpensOnTheDisplaysThereAre) {
    const struct {
        const char* name;
        std::optional<Vec2> position;
        int width, height;
        bool sizeForDisplay;
        int x, y, keptWidth, keptHeight;
    } cases[] = {
        {"where it was", Vec2(100, 50), 800, 500, false, 100, 50, 800, 500},
        {"partly off the left and the bottom", Vec2(-300, 600), 800, 500, false, 0, 268, 800, 500},
        {"on a display that is gone", Vec2(5000, 3000), 800, 500, false, 224, 268, 800, 500},
        {"larger than the display", Vec2(100, 60), 1200, 800, false, 0, 0, 1024, 768},
        {"no place yet: centred", std::nullopt, 800, 500, false, 112, 134, 800, 500},
        {"no size yet", std::nullopt, 0, 0, true, 32, 64, 960, 640},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewOptions options;
        options.position = c.position;
        options.width = c.width;
        options.height = c.height;
        options.sizeForDisplay = c.sizeForDisplay;
        GLView* view = openWindow(options);
        ASSERT_NE(view, nullptr);
        int x = 0, y = 0, width = 0, height = 0;
        SDL_GetWindowPosition(theWindow(), &x, &y);
        SDL_GetWindowSize(theWindow(), &width, &height);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(width, c.keptWidth);
        EXPECT_EQ(height, c.keptHeight);
        const std::optional<WindowPlacement> place = view->placement();
        ASSERT_TRUE(place.has_value());
        EXPECT_EQ(place->x, c.x) << "no frame: the frame's corner is the window's";
        EXPECT_EQ(place->y, c.y);
        GLView::close();
    }
}

// Uncovered or resized while the game is held in the background, the window shows the frame as it
// stands again: drawn once, no game frame run.
TEST(SdlWindowView, UncoveredOrResizedInTheBackgroundItDrawsTheFrameAsItStands) {
    GLView* view = openWindow();
    ASSERT_NE(view, nullptr);
    Director* director = Director::getInstance();
    director->setOpenGLView(view);
    Scene* scene = Scene::create();
    DrawCount* counter = DrawCount::create();
    scene->addChild(counter);
    director->runWithScene(scene);
    director->stepFrame();
    director->stopAnimation();  // what the game does when the window goes to the background
    ASSERT_EQ(director->runDueFrames(), 0);
    ASSERT_EQ(counter->draws, 1);

    const std::int64_t frame = director->getFrameCount();
    pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    EXPECT_EQ(director->runDueFrames(), 0);
    EXPECT_EQ(counter->draws, 2);
    SDL_SetWindowSize(theWindow(), 800, 500);
    EXPECT_EQ(director->runDueFrames(), 0);
    EXPECT_EQ(counter->draws, 3);
    EXPECT_EQ(view->getFrameSize(), Size(800, 500)) << "drawn at the new size";
    EXPECT_EQ(director->runDueFrames(), 0);
    EXPECT_EQ(counter->draws, 3) << "nothing asked, nothing drawn";
    EXPECT_EQ(director->getFrameCount(), frame) << "no game frame ran";

    director->startAnimation();
    director->end();
    AutoreleasePool::instance().drain();
    GLView::close();
}

// The cursor hides once keys or pads play, in a window and in full screen, and shows again when the
// mouse moves; a closed window leaves it shown.
TEST(SdlWindowView, TheCursorHidesWhileKeysOrPadsPlay) {
    const bool fullscreenCases[] = {false, true};
    for (bool fullscreen : fullscreenCases) {
        SCOPED_TRACE(fullscreen ? "full screen" : "a window");
        ViewOptions options;
        options.fullscreen = fullscreen;
        GLView* view = openWindow(options);
        ASSERT_NE(view, nullptr);
        std::vector<PlatformEvent> events;
        const auto cursorAfter = [&](SDL_Event event) {
            SDL_PushEvent(&event);
            view->pollEvents(events);
            return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
        };
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.scancode = SDL_SCANCODE_SPACE;
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        SDL_Event pad{};
        pad.type = SDL_CONTROLLERBUTTONDOWN;
        pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
        EXPECT_TRUE(SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE) << "shown at the start";
        EXPECT_FALSE(cursorAfter(key));
        EXPECT_TRUE(cursorAfter(motion));
        EXPECT_FALSE(cursorAfter(pad));
        GLView::close();
        EXPECT_TRUE(SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE);
    }
}

}  // namespace
