#pragma once

#include <string>

namespace engine {

// A folder of the browser's in-memory file system kept in the page's IndexedDB (Emscripten's IDBFS),
// so that what is written there survives a reload or a closed tab.
class PersistentFolder {
public:
    // Mounts `folder` and loads what the browser stored; calls `loaded` once that is done (also when
    // the browser offers no storage: the game then starts fresh and says so on the console).
    static void mount(const std::string& folder, void (*loaded)());
    // Copies the folder back to IndexedDB. Asynchronous; a call while a copy runs makes one more
    // copy after it. IDBFS writes each copy in one transaction, so a tab closed during it keeps the
    // previous copy whole.
    static void store();
};

}  // namespace engine
