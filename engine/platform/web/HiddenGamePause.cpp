#include "engine/platform/web/HiddenGamePause.h"

#include <emscripten/emscripten.h>

#include "engine/platform/Director.h"
#include "engine/platform/PlatformEvent.h"

namespace engine {

namespace {

void onGameHidden() {
    PlatformEvent lost;
    lost.kind = PlatformEvent::Kind::FocusLost;
    Director::getInstance()->handlePlatformEvent(lost);
}

using Callback = void (*)();  // a named type: EM_JS takes the JavaScript parameter names from this text

// The upright query is the same as the page's style sheet that shows the picture.
EM_JS(void, listenForHiddenGame, (Callback onHidden), {
    var upright = window.matchMedia('(orientation: portrait) and (pointer: coarse)');
    upright.addEventListener('change', function(query) {
        if (query.matches) getWasmTableEntry(onHidden)();
    });
    document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'hidden') getWasmTableEntry(onHidden)();
    });
});

}  // namespace

void HiddenGamePause::start() {
    listenForHiddenGame(onGameHidden);
}

}  // namespace engine
