/*
 * Mounts a folder backed by IndexedDB and copies it back on request: JavaScript does the work, and
 * C++ holds the handlers and one flag. mount() comes first; its answer returns through onLoaded,
 * which sets folderKept, and until that is true store() does nothing. A failed copy returns
 * through onStoreFailed, which clears the flag, so later store() calls do nothing either.
 */
#include "engine/platform/web/PersistentFolder.h"

#include <emscripten/emscripten.h>

namespace engine {

namespace {

void (*loadedHandler)(PersistentFolder::Keeping) = nullptr;
void (*storeFailedHandler)() = nullptr;
// False until the load has succeeded, so an early store() cannot replace the stored data with a
// folder that is not filled yet.
bool folderKept = false;

void onLoaded(int kept) {
    folderKept = kept != 0;
    if (loadedHandler) {
        loadedHandler(folderKept ? PersistentFolder::Keeping::Kept
                                 : PersistentFolder::Keeping::ThisSessionOnly);
    }
}

void onStoreFailed() {
    if (!folderKept) return;
    folderKept = false;  // told once; later copies are not tried
    if (storeFailedHandler) storeFailedHandler();
}

using Answer = void (*)(int kept);  // named types: EM_JS takes the JavaScript parameter names from this text
using Callback = void (*)();

// IDBFS asserts on a browser without IndexedDB (window.indexedDB undefined), so that is looked at first.
// clang-format off
EM_JS(void, mountAndLoad, (const char* folderName, Answer loaded), {
    var folder = UTF8ToString(folderName);
    var done = function(kept) { getWasmTableEntry(loaded)(kept ? 1 : 0); };
    FS.mkdirTree(folder);
    if (!window.indexedDB) {
        console.warn('parcel-rush: ' + folder + ': this browser has no IndexedDB; progress is not kept');
        done(false);
        return;
    }
    try {
        FS.mount(IDBFS, {}, folder);
    } catch (error) {
        console.warn('parcel-rush: ' + folder + ': no persistent storage (' + error + '); progress is not kept');
        done(false);
        return;
    }
    if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().then(function(granted) {
            console.log('parcel-rush: persistent storage ' + (granted ? 'granted' : 'not granted'));
        }, function() {});
    }
    FS.syncfs(true, function(error) {
        if (!error) {
            done(true);
            return;
        }
        console.warn('parcel-rush: ' + folder + ': the stored data cannot be loaded (' + error + '); progress is not kept');
        try {
            // Without the mount the folder is plain memory; mkdirTree below makes sure that it
            // exists for the game to write in.
            FS.unmount(folder);
        } catch (notMounted) {
        }
        FS.mkdirTree(folder);
        done(false);
    });
});

EM_JS(void, storeToBrowser, (Callback failed), {
    var state = Module['parcelRushStorage'] || (Module['parcelRushStorage'] = {running: false, again: false});
    if (state.running) {
        // Calls during a copy fold into one: three of them still make a single further copy, which
        // starts later and so includes their writes.
        state.again = true;
        return;
    }
    state.running = true;
    var finished = function(error) {
        if (error) {
            console.warn('parcel-rush: the data cannot be stored in the browser (' + error + ')');
            state.again = false;
            state.running = false;
            getWasmTableEntry(failed)();
            return;
        }
        if (state.again) {
            state.again = false;
            // `running` stays true here, so a call during this second copy asks for a third
            // instead of starting one beside it.
            FS.syncfs(false, finished);
        } else {
            state.running = false;
        }
    };
    FS.syncfs(false, finished);
});
// clang-format on

}  // namespace

void PersistentFolder::mount(const std::string& folder, void (*loaded)(Keeping keeping)) {
    // Set before the script runs: without IndexedDB the answer comes at once, inside mountAndLoad.
    loadedHandler = loaded;
    mountAndLoad(folder.c_str(), onLoaded);
}

void PersistentFolder::store() {
    if (folderKept) storeToBrowser(onStoreFailed);
}

void PersistentFolder::onStoreFailure(void (*failed)()) {
    storeFailedHandler = failed;
}

}  // namespace engine
