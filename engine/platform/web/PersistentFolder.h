#pragma once

#include <string>

namespace engine {

// A folder of the browser's in-memory file system kept in the page's IndexedDB (Emscripten's IDBFS),
// so that what is written there survives a reload or a closed tab. A browser without IndexedDB (some
// private modes), or whose IndexedDB fails, still runs the game: the folder then lives in memory only.
class PersistentFolder {
public:
    // What the browser offers: the folder kept, or in memory only (for this session).
    enum class Keeping { Kept, ThisSessionOnly };

    // Mounts `folder` and loads what the browser stored; calls `loaded` once that is done, with
    // whether the folder is kept. Asks the browser to keep the data even when space runs short.
    static void mount(const std::string& folder, void (*loaded)(Keeping keeping));
    // Copies the folder back to IndexedDB. Asynchronous; a call while a copy runs makes one more
    // copy after it. IDBFS writes each copy in one transaction, so a tab closed during it keeps the
    // previous copy whole. A copy that fails calls the handler given to onStoreFailure (once).
    static void store();
    static void onStoreFailure(void (*failed)());
};

}  // namespace engine
