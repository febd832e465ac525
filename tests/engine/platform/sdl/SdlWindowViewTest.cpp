#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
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

}  // namespace
