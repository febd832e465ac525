#include "engine/platform/web/CanvasFit.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/platform/ViewFit.h"

namespace engine {

namespace {

Size designSize;

EM_JS(double, browserWindowWidth, (), { return window.innerWidth; });
EM_JS(double, browserWindowHeight, (), { return window.innerHeight; });

// In CSS pixels; the page lays the canvas out absolutely.
EM_JS(void, placeCanvas, (double left, double top, double width, double height), {
    var style = Module['canvas'].style;
    style.position = 'absolute';
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
});

void fitCanvas() {
    const Size window(static_cast<float>(browserWindowWidth()), static_cast<float>(browserWindowHeight()));
    if (window.width <= 0.0f || window.height <= 0.0f) return;
    const Rect area = fitDesignToSurface(designSize, window, ScaleMode::Letterbox).viewport;
    placeCanvas(area.origin.x, area.origin.y, area.size.width, area.size.height);
}

EM_BOOL onWindowResized(int /*eventType*/, const EmscriptenUiEvent* /*event*/, void* /*userData*/) {
    fitCanvas();
    return EM_FALSE;  // SDL's handler still runs and takes the new size
}

}  // namespace

void CanvasFit::start(Size design) {
    designSize = design;
    fitCanvas();
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onWindowResized);
}

}  // namespace engine
