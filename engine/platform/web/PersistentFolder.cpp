/*
 * Mounts a folder on IDBFS and pulls the stored data into it before reporting back, then pushes it
 * out to IndexedDB on each store, with a state object on Module keeping two copies from
 * overlapping.
 */
#include "engine/platform/web/PersistentFolder.h"

#include <emscripten/emscripten.h>

namespace engine {

namespace {

using Callback = void (*)();  // a named type: EM_JS takes the JavaScript parameter names from this text

// The callback arrives as an index into the function table. Where mounting throws, it runs before
// mount returns; otherwise it runs from the syncfs callback.
EM_JS(void, mountAndLoad, (const char* folderName, Callback loaded), {
    var folder = UTF8ToString(folderName);
    var done = function() { getWasmTableEntry(loaded)(); };
    try {
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
    } catch (error) {
        console.warn('parcel-rush: ' + folder + ': no persistent storage (' + error + '); progress is not kept');
        done();
        return;
    }
    FS.syncfs(true, function(error) {
        if (error) console.warn('parcel-rush: ' + folder + ': the stored data cannot be loaded (' + error + '); starting fresh');
        done();
    });
});

EM_JS(void, storeToBrowser, (), {
    var state = Module['parcelRushStorage'] || (Module['parcelRushStorage'] = {running: false, again: false});
    if (state.running) {
        // Three calls during one copy set the same flag and so lead to one further copy.
        state.again = true;
        return;
    }
    state.running = true;
    var finished = function(error) {
        if (error) console.warn('parcel-rush: the data cannot be stored in the browser (' + error + ')');
        if (state.again) {
            state.again = false;
            FS.syncfs(false, finished);
        } else {
            state.running = false;
        }
    };
    FS.syncfs(false, finished);
});

}  // namespace

void PersistentFolder::mount(const std::string& folder, void (*loaded)()) { mountAndLoad(folder.c_str(), loaded); }

void PersistentFolder::store() { storeToBrowser(); }

}  // namespace engine
