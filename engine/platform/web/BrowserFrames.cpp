/*
 * Runs the Director's frames either from the browser's animation callback or in a counted loop,
 * timing the work for the page. Both paths stop once the Director has ended, but only the callback
 * shuts the engine down and announces the end.
 */
#include "engine/platform/web/BrowserFrames.h"

#include <emscripten/emscripten.h>

#include "engine/platform/Director.h"
#include "engine/platform/EngineShutdown.h"
#include "engine/platform/web/WebPage.h"

namespace engine {

namespace {

bool announced = false;

void announceOnceDrawn() {
    // The frame count is tested because a callback may run before any frame is due.
    if (announced || Director::getInstance()->getFrameCount() < 1) return;
    announced = true;
    WebPage::announceFirstFrame();
}

void onAnimationFrame() {
    Director* director = Director::getInstance();
    if (director->hasEnded()) {
        // Cancelled first, so no later callback reaches the engine after its shutdown.
        emscripten_cancel_main_loop();
        shutdownEngine();  // the music stops with it
        WebPage::announceEnd();
        return;
    }
    const double start = WebPage::now();
    const int ran = director->runDueFrames();
    // Callbacks that ran nothing are left out, and one that ran several frames records their total
    // as one cost.
    if (ran > 0) WebPage::recordFrameCost(WebPage::now() - start);
    announceOnceDrawn();
}

}  // namespace

void BrowserFrames::runWithDisplay() {
    // 0 frames per second: the browser's animation frames, at the display's own rate.
    emscripten_set_main_loop(onAnimationFrame, 0, false);
}

void BrowserFrames::step(int count) {
    Director* director = Director::getInstance();
    for (int i = 0; i < count && !director->hasEnded(); ++i) {
        const double start = WebPage::now();
        director->stepFrame();
        WebPage::recordFrameCost(WebPage::now() - start);
        announceOnceDrawn();
    }
}

}  // namespace engine
