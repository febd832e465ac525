#include "engine/platform/web/HiddenGamePause.h"

#include <emscripten/emscripten.h>

#include "engine/platform/Director.h"
#include "engine/platform/PlatformEvent.h"

namespace engine {

namespace {

void post(PlatformEvent::Kind kind) {
    PlatformEvent event;
    event.kind = kind;
    Director::getInstance()->handlePlatformEvent(event);
}

void onGameCovered() {
    post(PlatformEvent::Kind::FocusLost);
}

// As a phone app sent to the background: the frames and the music stop, wherever the game is.
void onPageHidden() {
    post(PlatformEvent::Kind::FocusLost);
    post(PlatformEvent::Kind::Background);
}

void onPageShown() {
    post(PlatformEvent::Kind::Foreground);
}

using Callback = void (*)();  // a named type: EM_JS takes the JavaScript parameter names from this text

// The upright query is the same as the page's style sheet that shows the picture.
// clang-format off
EM_JS(void, listenForHiddenGame, (Callback onCovered, Callback onHidden, Callback onShown), {
    var upright = window.matchMedia('(orientation: portrait) and (pointer: coarse)');
    upright.addEventListener('change', function(query) {
        if (query.matches) getWasmTableEntry(onCovered)();
    });
    document.addEventListener('visibilitychange', function() {
        getWasmTableEntry(document.visibilityState === 'hidden' ? onHidden : onShown)();
    });
});
// clang-format on

}  // namespace

void HiddenGamePause::start() {
    listenForHiddenGame(onGameCovered, onPageHidden, onPageShown);
}

}  // namespace engine
