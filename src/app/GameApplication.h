#pragma once

#include <functional>

#include "engine/platform/Application.h"

namespace engine {
class Scene;
}

// The game's application object. Launch configures the Director and runs the first scene.
class GameApplication : public engine::Application {
public:
    static constexpr float kDesignWidth = 960.0f;  // design pixels
    static constexpr float kDesignHeight = 640.0f;
    static constexpr double kAnimationInterval = 1.0 / 60.0;  // seconds

    // `firstScene` makes the scene launch runs; by default the title screen.
    explicit GameApplication(std::function<engine::Scene*()> firstScene = {});

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    static engine::Scene* titleScene();

private:
    std::function<engine::Scene*()> firstScene_;
};
