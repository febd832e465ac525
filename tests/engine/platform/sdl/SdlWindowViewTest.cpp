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
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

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
    options.width = 1200;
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

    SDL_Window* window = nullptr;  // the one window open: ids count up through the process
    for (Uint32 id = 1; !window && id < 64; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    int minWidth = 0, minHeight = 0;
    SDL_GetWindowMinimumSize(window, &minWidth, &minHeight);
    EXPECT_EQ(minWidth, 480);
    EXPECT_EQ(minHeight, 320);

    const std::optional<WindowPlacement> place = view->placement();
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->width, 1200);
    EXPECT_EQ(place->height, 500);
    EXPECT_FALSE(place->fullscreen);
    GLView::close();
}

}  // namespace
