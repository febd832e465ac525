#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/action/Scheduler.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/LastInputSource.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/scene/DesignSize.h"
#include "engine/scene/SceneClock.h"

namespace engine {

class GLView;
class Renderer;
class Scene;
struct Image;

// Owns the frame loop. One game frame, always in this order:
//   1. platform and injected input is dispatched (touches, the back key);
//   2. the Scheduler runs (actions first, then per-frame updates by priority);
//   3. a pending scene replacement takes effect (old scene exits, is cleaned up and released; the
//      new one enters and its entering-transition-finished hook runs); one a frame, so a
//      replacement asked for inside that hook takes effect in the next frame;
//   4. the running scene is drawn;
//   5. the autorelease pool is drained.
// Every game frame gets dt = 1/60 s. In a window the loop runs 60 game frames per second of real
// time whatever the display's rate; headless, frames are stepped as fast as they are asked for.
class Director {
public:
    static constexpr float kFrameDt = 1.0f / 60.0f;  // seconds per game frame
    static constexpr float kDesignWidth = engine::kDesignWidth;
    static constexpr float kDesignHeight = engine::kDesignHeight;
    // Posted after the render device was reset and the textures were made again.
    static constexpr const char* kEventComeToForeground = "event_come_to_foreground";
    // Posted at once when the desktop window loses the keyboard focus, before the loop stops.
    static constexpr const char* kEventFocusLost = "event_focus_lost";

    enum class Projection { TwoD };

    static Director* getInstance();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- set-up ---------------------------------------------------------------------------------
    void setOpenGLView(GLView* view);  // borrowed
    GLView* getOpenGLView() const { return view_; }
    // The view's renderer, nullptr without a view.
    Renderer* getRenderer() const;
    void setDisplayStats(bool shown) { displayStats_ = shown; }
    bool isDisplayStats() const { return displayStats_; }
    void setProjection(Projection projection) { projection_ = projection; }
    Projection getProjection() const { return projection_; }
    // Kept for the record; the game always steps at kFrameDt.
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    Size getWinSize() const { return designSize(); }
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    float getDeltaTime() const { return kFrameDt; }

    // --- scenes ---------------------------------------------------------------------------------
    // The first scene; it enters at once.
    void runWithScene(Scene* scene);
    // Takes effect at step 3 of the current frame (of the next one when asked for between frames or
    // during step 3 itself). The last request before it takes effect wins.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    // A replacement is waiting to take effect: the running scene is about to leave.
    bool hasPendingScene() const { return static_cast<bool>(next_); }
    // Ends the Director after the current frame (at once between frames): the running scene exits
    // and is released, every touch and key handler is dropped, the frame count starts again from 0
    // and the main loop returns. A later runWithScene starts afresh.
    void end();
    bool hasEnded() const { return ended_; }
    // The main loop runs no game frames while stopped (the app is in the background).
    void stopAnimation() { animating_ = false; }
    void startAnimation();
    bool isAnimating() const { return animating_; }

    // --- frames ---------------------------------------------------------------------------------
    // Runs exactly one game frame and draws it (tests and tools, and the per-frame JNI call), also
    // with no scene running; while undrawn frames are asked for, the next turn's share of them instead.
    void stepFrame();
    // The number of the frame running now, or of the last one run (the first frame is 1).
    std::int64_t getFrameCount() const { return frameCount_; }
    // Runs frames until end(): paced to real time in a window, as fast as possible headless.
    // Returns 0.
    int mainLoop();
    // One turn of the paced loop, for platforms whose display drives the frames (a browser's
    // animation frame): takes the platform's events and runs the game frames real time has made
    // due (none on a fast display, a short catch-up after a stall; only the last is drawn). A
    // window that lost its picture gets it drawn again even when no frame is due or the game is
    // held in the background. Returns how many ran.
    int runDueFrames();
    // mainLoop ends the Director after this frame (0: no limit).
    void setFrameLimit(std::int64_t lastFrame) { frameLimit_ = lastFrame; }
    // Called after every game frame (after step 5) with the frame's number.
    void setFrameObserver(std::function<void(std::int64_t frame)> observer) {
        frameObserver_ = std::move(observer);
    }
    // A game catching up to a moment it can only reach by playing: once the frame running now has
    // ended, `count` more game frames run undrawn, `perTurn` of them in each turn of the loop that
    // follows (a stepFrame, a runDueFrames), so that no turn takes long. Until they have all run,
    // nothing is drawn (the picture on screen stays as it was, the asking frame's included), the
    // platform's touches and keys are dropped (the game cannot take them while it is elsewhere in
    // time) and its other reports wait for the end. Frames asked for during the undrawn ones join them.
    void requestUndrawnFrames(int count, int perTurn);
    bool isCatchingUp() const { return undrawnFramesAsked_ > 0; }
    // Forgets every finger down: their claimants are told they are cancelled, and their later moves
    // and ends are dropped. A touch played again with the id of a finger still down would otherwise
    // be taken for the platform repeating itself.
    void cancelHeldTouches();
    // Draw calls of the last drawn frame.
    int getDrawCallsLastFrame() const { return drawCallsLastFrame_; }
    // Pictures presented since the start (or the last purge): game frames drawn and redraws.
    std::int64_t getFramesPresented() const { return framesPresented_; }

    // --- input injection (scripts, tests) -------------------------------------------------------
    // Queued and delivered at step 1 of the given frame (of the next frame if that one has passed).
    void injectTouch(std::int64_t frame, TouchPhase phase, int id, Vec2 location);
    void injectBackKey(std::int64_t frame);
    // A key or pad event (PlatformEvent::key) as the window would report it.
    void injectKey(std::int64_t frame, const PlatformEvent& key);
    // Keys or pad buttons after the last pointer touch: menus show their focus; which of the two came last.
    InputSource getLastInputSource() const { return LastInputSource::get(); }

    // --- pictures -------------------------------------------------------------------------------
    // Draws the running scene as it stands and reads the pixels. False without a drawing view.
    bool captureFrame(Image& out);
    // captureFrame written as a PNG; false (and a log line naming the file) on failure.
    bool saveScreenshot(const std::string& path);

    // --- engine parts ---------------------------------------------------------------------------
    Scheduler* getScheduler() { return &SceneClock::get().scheduler(); }
    ActionManager* getActionManager() { return &SceneClock::get().actions(); }
    // Handles one platform report (views call this through pollPlatform; tests may call it).
    void handlePlatformEvent(const PlatformEvent& event);

private:
    Director();
    void pollPlatform();
    void runGameFrame(bool draw);
    // One turn's share of the undrawn frames asked for; how many ran.
    int runUndrawnTurn();
    // The catch-up is over: the reports that waited for it are taken.
    void endCatchUp();
    void dispatchInput();
    void dispatchTouch(TouchPhase phase, int id, Vec2 location, bool inSideBar = false);
    void dispatchKey(const PlatformEvent& key);
    void applyPendingScene();
    void drawScene();
    // The picture as the game stands, without a game frame, when the window asked for it (it was
    // uncovered or resized while no frame is due, in the background too).
    void redrawIfAsked();
    void enterBackground();
    void enterForeground();
    void resetDevice();
    void purge();
    int windowLoop();
    int headlessLoop();
    bool frameLimitReached() const { return frameLimit_ > 0 && frameCount_ >= frameLimit_; }
    // A run with a frame limit always reaches it: the background does not hold it.
    bool heldInBackground() const { return !animating_ && frameLimit_ == 0; }

    GLView* view_ = nullptr;  // borrowed
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    bool displayStats_ = false;
    Projection projection_ = Projection::TwoD;
    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool inFrame_ = false;
    bool endRequested_ = false;
    bool ended_ = false;
    bool inBackground_ = false;
    bool redrawAsked_ = false;
    std::int64_t frameCount_ = 0;
    std::int64_t frameLimit_ = 0;
    int undrawnFramesAsked_ = 0;
    int undrawnFramesPerTurn_ = 1;
    std::vector<PlatformEvent> reportsAfterCatchUp_;
    std::function<void(std::int64_t)> frameObserver_;
    int drawCallsLastFrame_ = 0;
    std::int64_t framesPresented_ = 0;
    std::vector<PlatformEvent> platformInput_;             // touches and keys for the next frame
    std::multimap<std::int64_t, PlatformEvent> injected_;  // by frame, then injection order
    std::map<int, Touch> heldTouches_;                     // touch id → its state, for moves and ends
    FramePacer pacer_;
};

}  // namespace engine
