/*
 * Steps a headless engine frame by frame and checks the order in which the Director delivers
 * input, runs updates, switches scenes and draws, as well as what happens around lost windows, a
 * reset device and the end of the run. A layer writes its callbacks into a shared journal as
 * strings with the frame number, so comparing the journal with an expected list checks order and
 * timing at once. A scene passed to runScene enters at frame 0, and the first step is frame 1.
 * Several tests clear the journal after their setup. Layers also write when destroyed, so a
 * journal must be declared before its engine.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/platform/Image.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Texture2D.h"
#include "engine/service/NotificationCenter.h"
#include "support/HeadlessEngine.h"

namespace {

using namespace engine;
using support::HeadlessEngine;

using Journal = std::vector<std::string>;

// A full-screen layer that notes its life, its updates and its touches with the frame number.
class JournalLayer : public Layer {
public:
    // The new layer's first reference goes to the autorelease pool, so the caller has to add the
    // layer to a parent rather than delete it.
    static JournalLayer* create(std::string name, Journal* journal) {
        auto* layer = new JournalLayer(std::move(name), journal);
        layer->init();
        layer->autorelease();
        return layer;
    }
    // Touches and updates are switched on here and not in create(), so a layer made by create()
    // alone writes no update entries. The layer is the scene's first child, which lets tests fetch
    // it back with getChildren()[0].
    static Scene* scene(std::string name, Journal* journal) {
        Scene* scene = Scene::create();
        JournalLayer* layer = create(std::move(name), journal);
        layer->setTouchEnabled(true);
        layer->scheduleUpdate();
        scene->addChild(layer);
        return scene;
    }
    // Goes through the Director and the journal, so both must still exist when the last reference
    // to the layer is dropped.
    ~JournalLayer() override { note("destroyed"); }

    void onEnter() override {
        note("enter");
        Layer::onEnter();
    }
    // The entry is written first and the hook runs last, after the base class has finished, so
    // whatever the hook journals or asks for comes after "entered".
    void onEnterTransitionDidFinish() override {
        note("entered");
        Layer::onEnterTransitionDidFinish();
        if (onEntered) onEntered();
    }
    void onExit() override {
        note("exit");
        Layer::onExit();
    }
    // The entry precedes the hook: a hook that pushes "asked" in frame 3 gives "3 old update",
    // then "asked".
    void update(float) override {
        note("update");
        if (onUpdate) onUpdate();
    }
    // Returning true claims the touch, so its later moves, end or cancel come to this layer as
    // well.
    bool onTouchBegan(const Touch& touch) override {
        noteTouch("began", touch);
        return true;
    }
    void onTouchMoved(const Touch& touch) override { noteTouch("moved", touch); }
    void onTouchEnded(const Touch& touch) override { noteTouch("ended", touch); }
    void onTouchCancelled(const Touch& touch) override { noteTouch("cancelled", touch); }

    // Both hooks may stay empty, as they are tested before being called. They are set from outside
    // once the layer exists, which lets a test act from inside a frame.
    std::function<void()> onEntered;
    std::function<void()> onUpdate;

private:
    JournalLayer(std::string name, Journal* journal) : name_(std::move(name)), journal_(journal) {}
    // The frame count is read when the entry is made. Something that happens between two steps
    // therefore carries the number of the last frame run: a cancel after stepFrames(2) is noted as
    // frame 2.
    void note(const std::string& what) {
        journal_->push_back(std::to_string(Director::getInstance()->getFrameCount()) + " " + name_ + " " +
                            what);
    }
    // Writes the previous location too, which shows what position was remembered for this id. %.0f
    // rounds to whole numbers, so the tests use whole coordinates to keep the entries exact.
    void noteTouch(const char* phase, const Touch& touch) {
        char line[96];
        std::snprintf(line, sizeof line, "%s %d (%.0f,%.0f) from (%.0f,%.0f)", phase, touch.id,
                      touch.location.x, touch.location.y, touch.previousLocation.x, touch.previousLocation.y);
        note(line);
    }
    std::string name_;
    Journal* journal_;
};

class DirectorTest : public ::testing::Test {
protected:
    Journal journal_;  // outlives the engine
    HeadlessEngine engine_{HeadlessEngine::Drawing::None};
};

// The old screen is torn down before the new one is built: the transitional scene's hook builds
// the next scene, which enters at step 3 of the next frame and gets its first update in the one after.
TEST_F(DirectorTest, SceneSwitchTearsTheOldSceneDownBeforeTheNewOneIsBuilt) {
    // This pointer is good until the switch in frame 3 destroys the scene; nothing below uses it
    // or oldLayer after stepFrames(4).
    Scene* old = JournalLayer::scene("old", &journal_);
    engine_.runScene(old);
    engine_.stepFrames(1);
    auto* oldLayer = static_cast<JournalLayer*>(old->getChildren()[0]);
    oldLayer->onUpdate = [this] {
        // The hook runs in frame 2 as well and must do nothing there, or the switch would come a
        // frame early.
        if (engine_.director().getFrameCount() != 3) return;
        Scene* transit = Scene::create();
        // Made with create(), not scene(), so it has no updates scheduled and adds enter, exit and
        // destroyed entries without "change update".
        JournalLayer* change = JournalLayer::create("change", &journal_);
        change->onEntered = [this] {
            journal_.push_back("build new");
            Director::getInstance()->replaceScene(JournalLayer::scene("new", &journal_));
        };
        transit->addChild(change);
        Director::getInstance()->replaceScene(transit);
        journal_.push_back("asked");
    };
    // Drops the entries of frames 0 and 1, so that the expected list begins with frame 2.
    journal_.clear();

    engine_.stepFrames(4);

    // "asked" comes before "3 old exit", which shows that replaceScene waits for the update to
    // finish. The second request, made while "change" is entering, is held until frame 4. "asked"
    // and "build new" are pushed directly and so bear no frame number.
    const Journal expected{
        // clang-format off
        "2 old update",
        "3 old update", "asked",
        "3 old exit", "3 old destroyed",
        "3 change enter", "3 change entered", "build new",
        "4 change exit", "4 change destroyed",
        "4 new enter", "4 new entered",
        "5 new update",
        // clang-format on
    };
    EXPECT_EQ(journal_, expected);
}

TEST_F(DirectorTest, InjectedInputArrivesAtTheStartOfItsFrame) {
    engine_.runScene(JournalLayer::scene("layer", &journal_));
    Director& director = engine_.director();
    // The first argument is the frame that is to receive the touch. All four calls are made before
    // frame 1, which therefore shows a bare update, while frame 2 gets its begin ahead of its
    // update.
    director.injectTouch(2, TouchPhase::Began, 7, Vec2(10, 20));
    director.injectTouch(3, TouchPhase::Moved, 7, Vec2(30, 40));
    director.injectTouch(3, TouchPhase::Ended, 7, Vec2(35, 45));
    director.injectTouch(3, TouchPhase::Moved, 8, Vec2(1, 1));  // never began: dropped
    journal_.clear();

    engine_.stepFrames(3);

    // A begin has no earlier position and reports its own as the previous one. The end at (35,45)
    // comes from (30,40), so the move before it in the same frame was already taken in.
    const Journal expected{
        "1 layer update",
        "2 layer began 7 (10,20) from (10,20)",
        "2 layer update",
        "3 layer moved 7 (30,40) from (10,20)",
        "3 layer ended 7 (35,45) from (30,40)",
        "3 layer update",
    };
    EXPECT_EQ(journal_, expected);
}

// A finger still down is forgotten: told it is cancelled, its end dropped, and the same id may begin
// again at once (a begin for a held id is otherwise taken for the platform repeating itself).
TEST_F(DirectorTest, CancelledHeldTouchesLetTheSameIdBeginAgain) {
    engine_.runScene(JournalLayer::scene("layer", &journal_));
    Director& director = engine_.director();
    director.injectTouch(2, TouchPhase::Began, 1, Vec2(10, 20));
    engine_.stepFrames(2);
    journal_.clear();

    // Called between steps, so the cancel is delivered at once and bears frame 2, not 3.
    director.cancelHeldTouches();
    director.injectTouch(3, TouchPhase::Began, 1, Vec2(30, 40));
    director.injectTouch(4, TouchPhase::Ended, 1, Vec2(30, 40));
    director.injectTouch(5, TouchPhase::Ended, 1, Vec2(10, 20));  // the forgotten finger's release
    engine_.stepFrames(3);

    const Journal expected{
        "2 layer cancelled 1 (10,20) from (10,20)",
        "3 layer began 1 (30,40) from (30,40)",
        "3 layer update",
        "4 layer ended 1 (30,40) from (30,40)",
        "4 layer update",
        "5 layer update",
    };
    EXPECT_EQ(journal_, expected);
}

// Undrawn frames asked for in a frame run in the turns after it, a share each: nothing is drawn until
// the last has run (the asking frame included), the player's touches meanwhile are dropped while the
// frames' own (injected) input is delivered, and the window's other reports wait for the end.
TEST(DirectorCatchUpTest, UndrawnFramesRunAShareATurnWithoutDrawingOrThePlayersInput) {
    // Declared ahead of the engine so that the layer can still write while the engine is torn
    // down.
    Journal journal;
    HeadlessEngine engine(HeadlessEngine::Drawing::Software);
    Scene* scene = JournalLayer::scene("layer", &journal);
    engine.runScene(scene);
    engine.stepFrames(1);
    Director& director = engine.director();
    auto* layer = static_cast<JournalLayer*>(scene->getChildren()[0]);
    layer->onUpdate = [&director] {
        // Asks for five undrawn frames, two a turn. Frame 2 is turn 0, then the turns run 3 and 4,
        // 5 and 6, and 7 alone; turn 4 runs frame 8, the first to be drawn.
        if (director.getFrameCount() == 2) director.requestUndrawnFrames(5, 2);
    };
    director.injectTouch(4, TouchPhase::Began, 1, Vec2(10, 20));
    int focusLosses = 0;
    // The counter's address serves as the observer's identity, so the removal below has to pass
    // the same address.
    NotificationCenter::getInstance()->addObserver(&focusLosses, Director::kEventFocusLost,
                                                   [&focusLosses](Ref*) { ++focusLosses; });
    const std::int64_t presentedBefore = director.getFramesPresented();
    journal.clear();

    std::vector<std::int64_t> frameAfterTurn;
    std::vector<std::int64_t> presentedAfterTurn;
    std::vector<int> focusLossesAfterTurn;
    for (int turn = 0; turn < 5; ++turn) {
        // Turns 1 to 3 are the ones that catch up. Each gets a finger and a key press under fresh
        // ids (11 and 21 in turn 1), and neither may leave an entry in the journal.
        if (turn >= 1 && turn <= 3) {
            PlatformEvent finger;
            finger.kind = PlatformEvent::Kind::Touch;
            finger.touchId = 10 + turn;
            finger.location = Vec2(30, 40);
            director.handlePlatformEvent(finger);
            director.handlePlatformEvent(
                PlatformEvent::key(true, 20 + turn, MenuCommand::None, Vec2(50, 60)));
        }
        // Reported before the first catch-up turn but announced in turn 3, once frame 7 has run,
        // hence the counts 0, 0, 0, 1, 1.
        if (turn == 1) {
            PlatformEvent lost;
            lost.kind = PlatformEvent::Kind::FocusLost;
            director.handlePlatformEvent(lost);
        }
        director.stepFrame();
        frameAfterTurn.push_back(director.getFrameCount());
        presentedAfterTurn.push_back(director.getFramesPresented() - presentedBefore);
        focusLossesAfterTurn.push_back(focusLosses);
    }
    NotificationCenter::getInstance()->removeObserver(&focusLosses, Director::kEventFocusLost);

    EXPECT_EQ(frameAfterTurn, (std::vector<std::int64_t>{2, 4, 6, 7, 8}));
    EXPECT_EQ(presentedAfterTurn, (std::vector<std::int64_t>{0, 0, 0, 0, 1}));
    EXPECT_EQ(focusLossesAfterTurn, (std::vector<int>{0, 0, 0, 1, 1}));
    const Journal expected{
        "2 layer update", "3 layer update", "4 layer began 1 (10,20) from (10,20)",
        "4 layer update", "5 layer update", "6 layer update",
        "7 layer update", "8 layer update",
    };
    EXPECT_EQ(journal, expected);
}

// An application that counts its life-cycle callbacks and passes them on to the Director as a game
// would. The journal must be set before launching, because the layer made at launch writes through
// that pointer.
class CountingApplication : public Application {
public:
    bool applicationDidFinishLaunching() override {
        ++launches;
        Director::getInstance()->runWithScene(JournalLayer::scene("app", journal));
        return true;
    }
    void applicationDidEnterBackground() override {
        ++backgrounds;
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        ++foregrounds;
        Director::getInstance()->startAnimation();
    }
    Journal* journal = nullptr;
    int launches = 0, backgrounds = 0, foregrounds = 0;
};

TEST_F(DirectorTest, LosingTheWindowCancelsHeldTouchesAndEntersTheBackgroundOnce) {
    CountingApplication app;
    app.journal = &journal_;
    ASSERT_TRUE(app.launch());
    ASSERT_TRUE(app.launch());  // once per application
    EXPECT_EQ(app.launches, 1);
    engine_.touch(TouchPhase::Began, 3, Vec2(100, 400));
    engine_.stepFrames(1);
    journal_.clear();

    PlatformEvent lost;
    lost.kind = PlatformEvent::Kind::Background;
    // Reported twice on purpose: the second report must neither call the application again nor
    // cancel the touch a second time, so the counter stays at 1 and the journal holds a single
    // entry.
    engine_.director().handlePlatformEvent(lost);
    engine_.director().handlePlatformEvent(lost);  // focus lost, then minimised
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_FALSE(engine_.director().isAnimating());
    EXPECT_EQ(journal_, (Journal{"1 app cancelled 3 (100,400) from (100,400)"}));

    engine_.touch(TouchPhase::Ended, 3, Vec2(100, 400));  // the release after the window came back
    PlatformEvent back;
    back.kind = PlatformEvent::Kind::Foreground;
    engine_.director().handlePlatformEvent(back);
    engine_.director().handlePlatformEvent(back);
    EXPECT_EQ(app.foregrounds, 1);
    EXPECT_TRUE(engine_.director().isAnimating());
    engine_.stepFrames(1);
    EXPECT_EQ(journal_.back(), "2 app update");  // no end for a touch that was cancelled
}

TEST_F(DirectorTest, EndFinishesTheFrameThenReleasesTheScene) {
    Scene* scene = JournalLayer::scene("only", &journal_);
    engine_.runScene(scene);
    static_cast<JournalLayer*>(scene->getChildren()[0])->onUpdate = [this] {
        Director::getInstance()->end();
        journal_.push_back("end asked");
    };
    // Three frames are asked for but one runs: the list stops at frame 1, with the scene's exit
    // and destruction in the same frame as the request.
    engine_.stepFrames(3);
    EXPECT_EQ(journal_, (Journal{"0 only enter", "0 only entered", "1 only update", "end asked",
                                 "1 only exit", "1 only destroyed"}));
    EXPECT_TRUE(engine_.director().hasEnded());
    EXPECT_EQ(engine_.director().getRunningScene(), nullptr);
}

TEST_F(DirectorTest, MainLoopStopsAfterTheFrameLimitCallingTheObserverEachFrame) {
    CountingApplication app;
    app.journal = &journal_;
    std::vector<std::int64_t> observed;
    // The limit and the observer are set before run(), which does not return until the loop has
    // stopped. With a limit of 4 the observer sees frames 1 to 4, and reaching the limit also
    // leaves the Director ended.
    engine_.director().setFrameLimit(4);
    engine_.director().setFrameObserver([&](std::int64_t frame) { observed.push_back(frame); });
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(observed, (std::vector<std::int64_t>{1, 2, 3, 4}));
    EXPECT_TRUE(engine_.director().hasEnded());
}

// Draws one texture over the whole design area.
class TexturedScreen : public Node {
public:
    static TexturedScreen* create(Texture2D* texture) {
        auto* node = new TexturedScreen();
        // The node's RefPtr keeps the texture alive for as long as the node may draw it.
        node->texture_ = texture;
        node->autorelease();
        return node;
    }
    void draw(Renderer& renderer, const AffineTransform&) override {
        const Color4B white{255, 255, 255, 255};
        // Positions have y running up while v runs down the texture, so the bottom corners take v
        // = 1 and the top ones v = 0. This puts the texture's first row at the top of the screen.
        const Vertex quad[4] = {{{0, 0}, white, {0, 1}},
                                {{960, 0}, white, {1, 1}},
                                {{960, 640}, white, {1, 0}},
                                {{0, 640}, white, {0, 0}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        renderer.drawTriangles(texture_.get(), quad, 4, indices, 6);
    }

private:
    RefPtr<Texture2D> texture_;
};

TEST(DirectorDeviceReset, TexturesAreMadeAgainAndTheGameIsTold) {
    HeadlessEngine engine(HeadlessEngine::Drawing::Gpu);
    // Two rows: green on top, blue below.
    const unsigned char pixels[] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    Texture2D* texture = Texture2D::createWithPixels(pixels, 2, 2);
    ASSERT_NE(texture->nativeHandle(), nullptr);
    Scene* scene = Scene::create();
    scene->addChild(TexturedScreen::create(texture));
    engine.runScene(scene);
    int told = 0;
    NotificationCenter::getInstance()->addObserver(&told, Director::kEventComeToForeground,
                                                   [&](Ref*) { ++told; });

    // The reset travels through SDL's own event queue, so the next step picks it up as it would a
    // real one.
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&reset);
    engine.stepFrames(1);

    EXPECT_EQ(told, 1);
    ASSERT_NE(texture->nativeHandle(), nullptr);
    Image image;
    ASSERT_TRUE(engine.capture(image));
    // Stretched over 640 rows, the two texel rows have their centres at 160 and 480. Rows 10 and
    // 630 lie outside that band, where even smooth filtering with clamped edges gives the pure
    // colour.
    EXPECT_EQ(image.at(480, 10).g, 255);   // top of the screen: the texture's first row
    EXPECT_EQ(image.at(480, 630).b, 255);  // bottom: its second row
    NotificationCenter::getInstance()->removeAllObservers(&told);
}

}  // namespace
