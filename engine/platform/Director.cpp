/*
 * Runs the game in turns: each takes the view's platform events, then runs the game frames that
 * are due, all of them through runGameFrame. Touches and keys are queued for the next frame's
 * input step, while window events act at once. Calling end() inside a frame only sets
 * endRequested_, and purge does the work once the frame is over; ended_ then stops the loops.
 * While undrawnFramesAsked_ is above zero, turns run undrawn frames in shares, input is dropped
 * and other reports wait. Touches pass through heldTouches_, which supplies their start and
 * previous positions, before TouchDispatcher sees them.
 */
#include "engine/platform/Director.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/MenuKeyHandler.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/platform/Image.h"
#include "engine/platform/PngFile.h"
#include "engine/platform/StopSignals.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "engine/service/NotificationCenter.h"

namespace engine {

namespace {
// How long a stopped main loop sleeps waiting for the window to come back.
constexpr int kStoppedWaitMilliseconds = 100;

// What the player does, as opposed to what happens to the window.
bool isInput(PlatformEvent::Kind kind) {
    // Decides what happens to an event during a catch-up: input is dropped, anything else is kept
    // for later.
    return kind == PlatformEvent::Kind::Touch || kind == PlatformEvent::Kind::Key ||
           kind == PlatformEvent::Kind::BackKey || kind == PlatformEvent::Kind::PointerMoved;
}
}  // namespace

Director* Director::getInstance() {
    static Director* instance = new Director();  // lives for the process: nodes reach it until the end
    return instance;
}

Director::Director() = default;

Renderer* Director::getRenderer() const {
    // A view that is set but not drawing also gives nullptr, so callers must check even after
    // setOpenGLView.
    return view_ && view_->isDrawing() ? &view_->getRenderer() : nullptr;
}

void Director::setOpenGLView(GLView* view) {
    view_ = view;
}

// --- scenes -------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    ended_ = false;
    running_ = scene;
    scene->onEnter();
    // onEnter may call end(), which between frames purges at once and clears running_. The second
    // hook must not run on a scene that has already left.
    if (running_.get() == scene) scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    // With nothing running, a request between frames enters at once; inside a frame it waits for
    // step 3 like any other.
    if (!running_ && !inFrame_) {
        runWithScene(scene);
        return;
    }
    next_ = scene;
}

void Director::applyPendingScene() {
    // One hand-over a frame: a replacement asked for while the new scene enters (the transitional
    // scene's hook) waits for the next frame, so the transitional scene is shown once.
    if (!next_) return;
    RefPtr<Scene> incoming = next_;
    // Cleared before the hooks run, so that a replacement requested in onExit or onEnter is kept
    // for the next frame and not wiped here.
    next_.reset();
    // Replacing the running scene with itself does nothing: it neither exits nor enters again.
    if (incoming.get() == running_.get()) return;
    if (running_) {
        // Both hooks still see the old scene as the running one. This local reference is the last
        // held here, so the scene is released at the closing brace, when running_ is already empty
        // and before the new scene enters.
        RefPtr<Scene> leaving = running_;
        leaving->onExit();
        leaving->cleanup();
        running_.reset();
    }  // the old scene is gone here unless something else still holds it
    running_ = incoming;
    incoming->onEnter();
    if (running_.get() == incoming.get()) incoming->onEnterTransitionDidFinish();
}

void Director::end() {
    // The rest of the frame still uses the running scene and the queues, so the purge waits for
    // runGameFrame to finish.
    if (inFrame_) {
        endRequested_ = true;
    } else {
        purge();
    }
}

void Director::startAnimation() {
    animating_ = true;
    // Without this the pacer would count the stopped time as frames to make up.
    pacer_.reset();
}

void Director::purge() {
    endRequested_ = false;
    next_.reset();
    if (running_) {
        RefPtr<Scene> leaving = running_;
        leaving->onExit();
        leaving->cleanup();
        running_.reset();
    }
    // Comes after the scene's exit and cleanup, so handlers the scene leaves registered are
    // dropped as well.
    TouchDispatcher::getInstance()->removeAllDelegates();
    KeypadDispatcher::getInstance()->removeAllDelegates();
    platformInput_.clear();
    injected_.clear();
    undrawnFramesAsked_ = 0;
    reportsAfterCatchUp_.clear();
    heldTouches_.clear();
    LastInputSource::set(InputSource::Pointer);
    frameCount_ = 0;
    framesPresented_ = 0;
    // The limit and the observer belong to one run and must be set again for the next. The view,
    // the projection and the stats switch are kept.
    frameLimit_ = 0;
    frameObserver_ = nullptr;
    animating_ = true;
    inBackground_ = false;
    redrawAsked_ = false;
    AutoreleasePool::instance().drain();
    ended_ = true;
}

// --- frames -------------------------------------------------------------------------------------

void Director::stepFrame() {
    pollPlatform();
    if (isCatchingUp()) {
        runUndrawnTurn();
        return;
    }
    runGameFrame(true);
}

void Director::runGameFrame(bool draw) {
    inFrame_ = true;
    // Counted before input is dispatched, so an event injected for frame 10 is delivered while
    // frameCount_ is 10.
    ++frameCount_;
    SceneClock::get().actions().beginFrame();
    dispatchInput();                                 // 1
    SceneClock::get().scheduler().update(kFrameDt);  // 2
    applyPendingScene();                             // 3
    // Checked again here because this very frame may have asked for undrawn frames, in which case
    // its own picture is withheld too.
    if (draw && !isCatchingUp()) drawScene();        // 4
    AutoreleasePool::instance().drain();             // 5
    inFrame_ = false;
    if (frameObserver_) frameObserver_(frameCount_);
    // Follows the observer call, because purge drops the observer and sets frameCount_ to 0; the
    // last frame is still reported under its own number.
    if (endRequested_) purge();
}

void Director::requestUndrawnFrames(int count, int perTurn) {
    // Counts add up, while the latest perTurn applies to all that remain. 100 frames at 30 a turn
    // run as 30, 30, 30 and 10. perTurn must be at least 1, or no turn would make progress.
    undrawnFramesAsked_ += count;
    undrawnFramesPerTurn_ = perTurn;
}

int Director::runUndrawnTurn() {
    // Fixed before the loop, so frames requested by the undrawn ones lengthen the catch-up but not
    // this turn.
    const int share = std::min(undrawnFramesAsked_, undrawnFramesPerTurn_);
    int ran = 0;
    for (; ran < share && !ended_; ++ran) {
        // Counted off before the frame runs: if the frame ends in a purge, which sets the count to
        // 0, a later decrement would leave it at -1.
        --undrawnFramesAsked_;
        runGameFrame(false);
    }
    if (!isCatchingUp() && !ended_) endCatchUp();
    return ran;
}

void Director::endCatchUp() {
    pacer_.reset();  // the time the catch-up took is not raced to make up
    std::vector<PlatformEvent> waited;
    // Swapped out first, since a report may start another catch-up, and those after it are then
    // put back in reportsAfterCatchUp_ to wait again.
    waited.swap(reportsAfterCatchUp_);
    for (const PlatformEvent& report : waited) handlePlatformEvent(report);
}

int Director::mainLoop() {
    // A view that is not a window runs headless, just like no view at all.
    return view_ && view_->isWindow() ? windowLoop() : headlessLoop();
}

// Does not look at animating_, so stopAnimation has no effect here; only end(), a stop signal or
// the frame limit finishes the loop.
int Director::headlessLoop() {
    while (!ended_) {
        if (stopSignalReceived()) {
            end();
            break;
        }
        stepFrame();
        if (frameLimitReached() && !ended_) end();
    }
    return 0;
}

int Director::windowLoop() {
    pacer_.reset();
    while (!ended_) {
        const int due = runDueFrames();
        if (ended_) break;
        if (heldInBackground()) {
            // The wait is bounded so that a stop signal is still noticed while the window stays
            // away.
            view_->waitEvents(kStoppedWaitMilliseconds);
            continue;
        }
        // Nothing due: the last frame stays on screen until the next game frame.
        if (due == 0) SDL_Delay(static_cast<Uint32>(pacer_.secondsToNextFrame() * 1000.0));
    }
    return 0;
}

int Director::runDueFrames() {
    pollPlatform();
    // Asked between frames, so end() purges immediately and the check below sees ended_.
    if (!ended_ && stopSignalReceived()) end();
    if (ended_) return 0;
    if (heldInBackground()) {
        pacer_.reset();  // no catching up for the time spent in the background
        redrawIfAsked();
        return 0;
    }
    // Bypasses the pacer: a catch-up turn runs its whole share however little real time has
    // passed.
    if (isCatchingUp()) {
        const int ran = runUndrawnTurn();
        if (frameLimitReached() && !ended_) end();
        return ran;
    }
    const int due = pacer_.framesDue();
    int ran = 0;
    // A frame that starts a catch-up stops the loop. The due frames left over are given up, as
    // endCatchUp resets the pacer.
    while (ran < due && !ended_ && !isCatchingUp()) {
        ++ran;
        // `ran` already includes this frame: with 3 due, the calls get false, false, true.
        runGameFrame(ran == due);  // only the last of a stall's catch-up is drawn
        if (frameLimitReached() && !ended_) end();
    }
    // When frames were due, the drawn one has already answered the request.
    if (due == 0) redrawIfAsked();
    return ran;
}

void Director::redrawIfAsked() {
    if (redrawAsked_) drawScene();
}

void Director::drawScene() {
    // Cleared before the view is checked, so a request made while nothing can be drawn is dropped
    // and not retried every turn.
    redrawAsked_ = false;
    if (!view_ || !view_->isDrawing()) {
        drawCallsLastFrame_ = 0;
        return;
    }
    Renderer& renderer = view_->getRenderer();
    view_->beginDraw();
    renderer.beginFrameStats();
    if (running_) running_->visit(renderer, AffineTransform::identity());
    renderer.flush();
    // Read after the flush, so that the draw calls the flush itself makes are included.
    drawCallsLastFrame_ = renderer.drawCallsThisFrame();
    view_->endDraw();
    ++framesPresented_;
}

// --- input --------------------------------------------------------------------------------------

void Director::pollPlatform() {
    if (!view_) return;
    std::vector<PlatformEvent> events;
    view_->pollEvents(events);
    for (const PlatformEvent& event : events) handlePlatformEvent(event);
}

void Director::handlePlatformEvent(const PlatformEvent& event) {
    if (isCatchingUp()) {
        // Even Quit and Background wait here, in order of arrival, until endCatchUp hands them on.
        if (!isInput(event.kind)) reportsAfterCatchUp_.push_back(event);
        return;
    }
    switch (event.kind) {
        case PlatformEvent::Kind::Touch:
        case PlatformEvent::Kind::Key:
        case PlatformEvent::Kind::BackKey:
            platformInput_.push_back(event);
            break;
        case PlatformEvent::Kind::FocusLost:
            NotificationCenter::getInstance()->postNotification(kEventFocusLost);
            break;
        case PlatformEvent::Kind::PointerMoved:
            LastInputSource::set(InputSource::Pointer);
            break;
        case PlatformEvent::Kind::Background:
            enterBackground();
            break;
        case PlatformEvent::Kind::Foreground:
            enterForeground();
            break;
        case PlatformEvent::Kind::DeviceReset:
            resetDevice();
            break;
        case PlatformEvent::Kind::Redraw:
            redrawAsked_ = true;
            break;
        case PlatformEvent::Kind::Quit:
            end();
            break;
    }
}

void Director::injectTouch(std::int64_t frame, TouchPhase phase, int id, Vec2 location) {
    PlatformEvent event;
    event.kind = PlatformEvent::Kind::Touch;
    event.phase = phase;
    event.touchId = id;
    event.location = location;
    injected_.emplace(frame, event);
}

void Director::injectBackKey(std::int64_t frame) {
    PlatformEvent event;
    event.kind = PlatformEvent::Kind::BackKey;
    injected_.emplace(frame, event);
}

void Director::injectKey(std::int64_t frame, const PlatformEvent& key) {
    injected_.emplace(frame, key);
}

void Director::dispatchInput() {
    std::vector<PlatformEvent> events;
    // Events that arrive while these are being delivered go into the emptied queue and wait for
    // the next frame. Platform input is delivered ahead of injected input.
    events.swap(platformInput_);
    // The map is sorted by frame, so the due events are at the front. `<=` also picks up frames
    // already past: an event injected for frame 5 after that frame's input step is delivered in
    // frame 6.
    while (!injected_.empty() && injected_.begin()->first <= frameCount_) {
        events.push_back(injected_.begin()->second);
        injected_.erase(injected_.begin());
    }
    for (const PlatformEvent& event : events) {
        if (event.kind == PlatformEvent::Kind::BackKey) {
            KeypadDispatcher::getInstance()->dispatchBackKey();
        } else if (event.kind == PlatformEvent::Kind::Key) {
            dispatchKey(event);
        } else {
            LastInputSource::set(event.source);
            dispatchTouch(event.phase, event.touchId, event.location, event.inSideBar);
        }
    }
}

// A key that goes down is the menu's when a menu takes keys; otherwise its touch begins (and it
// ends when the key comes up; an up without a touch held is dropped by dispatchTouch).
void Director::dispatchKey(const PlatformEvent& key) {
    LastInputSource::set(key.source);
    // Releases reach dispatchTouch whether or not a menu has the focus, so a touch begun before
    // the menu opened still ends.
    if (key.phase != TouchPhase::Began) {
        if (key.hasTouch) dispatchTouch(TouchPhase::Ended, key.touchId, key.location);
        return;
    }
    // A menu with the focus keeps the key even if it refuses it: no touch begins behind it. Only a
    // refused Back goes further, to the keypad handlers. A negative key code skips onAnyKey and
    // leaves just the command.
    if (MenuKeyHandler* menu = menuWithKeyFocus()) {
        if (key.keyCode >= 0 && menu->onAnyKey(key.keyCode)) return;
        if (menu->onMenuCommand(key.command)) return;
        if (key.command == MenuCommand::Back) KeypadDispatcher::getInstance()->dispatchBackKey();
        return;
    }
    if (key.hasTouch) {
        dispatchTouch(TouchPhase::Began, key.touchId, key.location);
    } else if (MenuKeyHandler* screen = key.command == MenuCommand::Press ? menuWithPlainPress() : nullptr) {
        screen->onPlainPress();
    } else if (key.command == MenuCommand::Back) {
        KeypadDispatcher::getInstance()->dispatchBackKey();
    }
}

void Director::dispatchTouch(TouchPhase phase, int id, Vec2 location, bool inSideBar) {
    auto held = heldTouches_.find(id);
    Touch touch;
    if (phase == TouchPhase::Began) {
        if (held != heldTouches_.end()) return;  // already down: the platform repeated itself
        touch.id = id;
        touch.location = touch.previousLocation = touch.startLocation = location;
        touch.inSideBar = inSideBar;
        heldTouches_[id] = touch;
    } else {
        if (held == heldTouches_.end()) return;  // never began, or cancelled with the window
        // Starting from the stored touch preserves startLocation and inSideBar, so the side bar
        // flag is decided once, at the begin.
        touch = held->second;
        touch.previousLocation = touch.location;
        // A touch begun at (10, 10) and moved to (14, 10) reports previous (10, 10) and location
        // (14, 10). A cancel ignores the position passed in and stays at the last known one.
        if (phase != TouchPhase::Cancelled) touch.location = location;
        if (phase == TouchPhase::Moved) {
            held->second = touch;
        } else {
            heldTouches_.erase(held);
        }
    }
    // Dispatched last, with heldTouches_ already up to date, because a handler may call
    // cancelHeldTouches and empty the map.
    TouchDispatcher::getInstance()->dispatch(phase, touch);
}

// Does not stop the loop by itself: that takes a stopAnimation call, since heldInBackground looks
// at animating_ and not at inBackground_. Injected events stay queued.
void Director::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    // Input not yet delivered belongs to touches that are about to be cancelled.
    platformInput_.clear();
    cancelHeldTouches();
    // Called after the cancels, so the application's hook runs when no handler holds a touch any
    // more.
    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
}

void Director::cancelHeldTouches() {
    // Two records are emptied: this one also lists fingers nobody claimed, while the dispatcher
    // keeps claimed touches and tells their claimants.
    heldTouches_.clear();
    TouchDispatcher::getInstance()->cancelAllTouches();
}

void Director::enterForeground() {
    // A Foreground report without a Background before it is ignored, so the application's hooks
    // stay paired.
    if (!inBackground_) return;
    inBackground_ = false;
    if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
}

void Director::resetDevice() {
    // Reloaded before the notification, so its listeners find the textures already made again.
    TextureCache::getInstance()->reloadAllTextures();
    NotificationCenter::getInstance()->postNotification(kEventComeToForeground);
}

// --- pictures -----------------------------------------------------------------------------------

bool Director::captureFrame(Image& out) {
    if (!view_ || !view_->isDrawing()) return false;
    Renderer& renderer = view_->getRenderer();
    view_->beginDraw();
    renderer.beginFrameStats();
    if (running_) running_->visit(renderer, AffineTransform::identity());
    // Reads the picture without presenting it: framesPresented_ and drawCallsLastFrame_ keep their
    // values.
    return view_->readPixels(out);
}

bool Director::saveScreenshot(const std::string& path) {
    Image image;
    if (!captureFrame(image)) {
        log("Screenshot: nothing is drawn, %s not written", path.c_str());
        return false;
    }
    std::string reason;
    const bool saved = writePngFile(image, path, reason);
    if (!saved) log("Screenshot: cannot write %s: %s", path.c_str(), reason.c_str());
    return saved;
}

}  // namespace engine
