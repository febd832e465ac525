/*
 * Steps a headless engine that draws nothing, frame by frame, to observe scene changes,
 * application launch and the reaction to platform events. Screens append their set-up and
 * destruction to one shared list, so the order in which ChangeScene drops one screen and builds
 * the next can be compared as plain text. Platform events go straight to the Director singleton,
 * and the tests then read the loop and music state back. The list and the sound flag are globals
 * that outlive a test, so one is cleared before use and the other reset after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ChangeScene.h"
#include "app/GameApplication.h"
#include "data/GameGlobals.h"
#include "engine/platform/Director.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/service/AudioEngine.h"
#include "support/HeadlessEngine.h"

namespace {

std::vector<std::string> g_events;

// A screen that records when it is set up and when it is destroyed.
template <int Id>
class RecordingScreen : public engine::Layer {
public:
    static engine::Scene* scene() {
        auto* layer = new RecordingScreen();
        layer->init();
        // Gives up the creator's claim, so the layer lives as long as the scene that holds it and
        // its destructor marks the moment that scene is released.
        layer->autorelease();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        return scene;
    }
    bool init() override {
        // Logged before the base class runs, so the entry marks the start of the set-up.
        g_events.push_back("set up " + std::to_string(Id));
        return engine::Layer::init();
    }
    ~RecordingScreen() override { g_events.push_back("destroyed " + std::to_string(Id)); }
};

void sendPlatform(engine::PlatformEvent::Kind kind) {
    engine::PlatformEvent event;
    event.kind = kind;
    engine::Director::getInstance()->handlePlatformEvent(event);
}

TEST(ChangeScene, OldScreenIsGoneBeforeTheNewOneIsSetUp) {
    g_events.clear();
    support::HeadlessEngine engine(support::HeadlessEngine::Drawing::None);
    engine.runScene(RecordingScreen<1>::scene());
    engine.stepFrames(1);
    ChangeScene<RecordingScreen<2>>::go();
    engine.stepFrames(1);
    // The transitional scene entered once screen 1 was released; its hook set up screen 2.
    EXPECT_EQ(g_events, (std::vector<std::string>{"set up 1", "destroyed 1", "set up 2"}));
    // One frame after go() the running scene is still the transitional one, although screen 2 has
    // already been set up; its own scene takes over a frame later.
    engine::Scene* transitional = engine.director().getRunningScene();
    ASSERT_EQ(transitional->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<ChangeScene<RecordingScreen<2>>*>(transitional->getChildren()[0]), nullptr);
    engine.stepFrames(1);
    engine::Scene* second = engine.director().getRunningScene();
    ASSERT_EQ(second->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<RecordingScreen<2>*>(second->getChildren()[0]), nullptr);
}

TEST(GameApplication, LaunchConfiguresTheDirectorAndRunsTheFirstScene) {
    support::HeadlessEngine engine(support::HeadlessEngine::Drawing::None);
    engine::Scene* first = nullptr;
    // Keeps the pointer it hands over, so the running scene can be compared with the very object
    // the factory made, before any frame is stepped.
    GameApplication app([&] { return first = engine::Scene::create(); });
    ASSERT_TRUE(app.launch());
    EXPECT_FALSE(engine.director().isDisplayStats());
    EXPECT_DOUBLE_EQ(engine.director().getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(engine.director().getRunningScene(), first);
}

// Background and foreground stop and restart the loop; music follows only with isSoundInGame.
TEST(GameApplication, BackgroundPausesMusicOnlyWhenItBelongsToTheGame) {
    support::HeadlessEngine engine(support::HeadlessEngine::Drawing::None);
    GameApplication app([] { return engine::Scene::create(); });
    ASSERT_TRUE(app.launch());
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();

    for (bool soundInGame : {false, true}) {
        SCOPED_TRACE(soundInGame);
        audio->playBackgroundMusic("snd/bgm_ez_aa.mp3", true);
        if (!audio->isDeviceOpen()) GTEST_SKIP() << "no sound device, not even the dummy one";
        ASSERT_TRUE(audio->isBackgroundMusicPlaying());
        isSoundInGame = soundInGame;

        sendPlatform(engine::PlatformEvent::Kind::Background);
        EXPECT_FALSE(engine.director().isAnimating());
        // With the flag false the music plays on in the background; with it true the music stops
        // until the foreground event.
        EXPECT_EQ(audio->isBackgroundMusicPlaying(), !soundInGame);

        sendPlatform(engine::PlatformEvent::Kind::Foreground);
        EXPECT_TRUE(engine.director().isAnimating());
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
        audio->stopBackgroundMusic(true);
    }
    isSoundInGame = false;
}

}  // namespace
