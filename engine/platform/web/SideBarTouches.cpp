/*
 * Turns browser touches that begin beside the canvas into the engine's own touch events. start()
 * adds listeners to the document, and each accepted finger goes through onSideBarTouch to the
 * Director. The side is chosen at touchstart and kept in `ours` until the finger lifts or is
 * cancelled, so a finger that slides over the picture still counts for its bar. Call start() once:
 * a second call would add more listeners and deliver each touch twice.
 */
#include "engine/platform/web/SideBarTouches.h"

#include <emscripten/emscripten.h>

#include "engine/platform/Director.h"
#include "engine/platform/PlatformEvent.h"

namespace engine {

namespace {

constexpr Size kDesign{960.0f, 640.0f};
constexpr int kSideBarTouchIdBase = 5000;  // + the browser's touch identifier: apart from SDL's ids

// phase: 0 began, 1 moved, 2 ended, 3 cancelled; side: 0 left, 1 right; up: 0 at the bottom .. 1 at the top.
void onSideBarTouch(int phase, int identifier, int side, double up) {
    // Indexed by the numbers in the script's `phases`, so both must keep the same order.
    static constexpr TouchPhase kPhases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                                             TouchPhase::Cancelled};
    PlatformEvent touch;
    touch.kind = PlatformEvent::Kind::Touch;
    touch.phase = kPhases[phase];
    touch.touchId = kSideBarTouchIdBase + identifier;
    // The height is measured from the bottom: side 1 with up 0.25 gives (960, 160).
    touch.location = Vec2(side == 0 ? 0.0f : kDesign.width, static_cast<float>(up) * kDesign.height);
    touch.inSideBar = true;
    Director::getInstance()->handlePlatformEvent(touch);
}

using Handler = void (*)(int phase, int identifier, int side, double up);  // named: EM_JS takes its names

// clang-format off
EM_JS(void, listenForSideBarTouches, (Handler handler), {
    var canvas = Module['canvas'];
    var ours = {};  // identifier -> side, for the fingers that began in a bar
    var phases = {touchstart: 0, touchmove: 1, touchend: 2, touchcancel: 3};
    function listen(type) {
        document.addEventListener(type, function(event) {
            var rect = canvas.getBoundingClientRect();
            var handled = false;
            for (var i = 0; i < event.changedTouches.length; ++i) {
                var touch = event.changedTouches[i];
                if (type === 'touchstart') {
                    var level = touch.clientY >= rect.top && touch.clientY <= rect.bottom;
                    if (touch.target === canvas || !level) continue;
                    if (touch.clientX < rect.left) ours[touch.identifier] = 0;
                    else if (touch.clientX > rect.right) ours[touch.identifier] = 1;
                    else continue;
                }
                // Skips moves and ends of fingers that did not begin in a bar.
                if (!(touch.identifier in ours)) continue;
                // With the canvas top at 100 and height 400, clientY 400 gives 1 - 0.75 = 0.25;
                // beyond the canvas it stays at 0 or 1.
                var up = 1 - Math.min(1, Math.max(0, (touch.clientY - rect.top) / rect.height));
                getWasmTableEntry(handler)(phases[type], touch.identifier, ours[touch.identifier], up);
                if (type === 'touchend' || type === 'touchcancel') delete ours[touch.identifier];
                handled = true;
            }
            if (handled) event.preventDefault();
        }, {passive: false});
    }
    ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(listen);
});
// clang-format on

}  // namespace

void SideBarTouches::start() { listenForSideBarTouches(onSideBarTouch); }

}  // namespace engine
