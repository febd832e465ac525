#include "engine/platform/web/CanvasFit.h"

#include <emscripten/emscripten.h>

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

using Callback = void (*)();  // a named type: EM_JS takes the JavaScript parameter names from this text

// A plain listener: Emscripten's resize callbacks are dropped whenever SDL makes its window again.
// Added before SDL's, it runs first, so SDL's takes the fitted size.
EM_JS(void, listenToWindowResizes, (Callback onResize), {
    window.addEventListener('resize', function() { getWasmTableEntry(onResize)(); });
});

}  // namespace

void CanvasFit::start(Size design) {
    designSize = design;
    fitCanvas();
    listenToWindowResizes(fitCanvas);
}

}  // namespace engine
