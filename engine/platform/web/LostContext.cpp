#include "engine/platform/web/LostContext.h"

#include <emscripten/emscripten.h>

#include "engine/base/Log.h"
#include "engine/platform/GLView.h"

namespace engine {

namespace {

using Callback = void (*)();  // a named type: EM_JS takes the JavaScript parameter names from this text

EM_JS(void, listenForLostContext, (Callback onRestored), {
    var canvas = Module['canvas'];
    canvas.addEventListener('webglcontextlost', function(event) {
        event.preventDefault();  // without this the browser never gives the context back
        console.log('parcel-rush: the graphics context was lost; waiting for the browser to restore it');
    });
    canvas.addEventListener('webglcontextrestored', function() {
        console.log('parcel-rush: the graphics context is back; drawing anew');
        getWasmTableEntry(onRestored)();
    });
});

// Deleting the old GL context makes Emscripten drop every handler on its canvas, SDL's touch and
// mouse handlers with them; they stay valid with the new context, so they are kept through it.
EM_JS(void, keepCanvasHandlersThrough, (Callback work), {
    var dropAll = JSEvents.removeAllHandlersOnTarget;
    JSEvents.removeAllHandlersOnTarget = function() {};
    try {
        getWasmTableEntry(work)();
    } finally {
        JSEvents.removeAllHandlersOnTarget = dropAll;
    }
});

void rebuildDrawing() {
    GLView* view = GLView::getInstance();
    if (view && !view->rebuildDrawing()) log("parcel-rush: the game cannot draw again after the lost graphics context");
}

void onRestored() { keepCanvasHandlersThrough(rebuildDrawing); }

}  // namespace

void LostContext::start() { listenForLostContext(onRestored); }

}  // namespace engine
