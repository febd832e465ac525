/*
 * Sets up the Director and its view at launch, then runs the scene that the stored function makes.
 * Going to the background stops the animation and pauses the music if sound is on; coming back
 * undoes both.
 */
#include "app/GameApplication.h"

#include "app/ScreenRoutes.h"
#include "data/GameGlobals.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/service/AudioEngine.h"
#include "screens/jumpScene.h"
#include "ui/SaveFailureNotice.h"

// An empty function falls back to titleScene, so firstScene_ can be called at launch without a
// check.
GameApplication::GameApplication(std::function<engine::Scene*()> firstScene)
    : firstScene_(firstScene ? std::move(firstScene) : titleScene) {
    routeToGameScreens();
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::getInstance();
    // Without a view launch fails here, before the Director is configured or a first scene is
    // made.
    if (!view) return false;
    director->setOpenGLView(view);
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::ExactFit);
    director->setDisplayStats(false);
    director->setProjection(engine::Director::Projection::TwoD);
    director->setAnimationInterval(kAnimationInterval);
    SaveFailureNotice::watch();
    director->runWithScene(firstScene_());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    if (isSoundInGame) engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    if (isSoundInGame) engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}

engine::Scene* GameApplication::titleScene() {
    return jumpScene::scene();
}
