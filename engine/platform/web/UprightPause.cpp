#include "engine/platform/web/UprightPause.h"

#include <emscripten/emscripten.h>

#include "engine/platform/Director.h"
#include "engine/platform/PlatformEvent.h"

namespace engine {

namespace {

void onTurnedUpright() {
    PlatformEvent lost;
    lost.kind = PlatformEvent::Kind::FocusLost;
    Director::getInstance()->handlePlatformEvent(lost);
}

using Callback = void (*)();  // a named type: EM_JS takes the JavaScript parameter names from this text

// The same query as the page's style sheet that shows the picture.
EM_JS(void, listenForUpright, (Callback onUpright), {
    var upright = window.matchMedia('(orientation: portrait) and (pointer: coarse)');
    upright.addEventListener('change', function(query) {
        if (query.matches) getWasmTableEntry(onUpright)();
    });
});

}  // namespace

void UprightPause::start() {
    listenForUpright(onTurnedUpright);
}

}  // namespace engine
