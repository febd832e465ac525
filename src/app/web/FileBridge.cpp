// How the game's files reach the player's device and theirs reach the game, in the browser. The page
// (web/page.js, parcelRushFiles) does what only a page can: a Blob saved through a link with a download
// name, a file input for the player to pick from. Only the bytes cross, never a path.
#include "app/web/FileBridge.h"

#include <emscripten/emscripten.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/service/FileHandOver.h"

namespace {

EM_JS(void, offerPageFile, (const char* name, const unsigned char* bytes, int size),
      { parcelRushFiles.offer(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size)); });

EM_JS(void, askPageForFile, (const char* accept), { parcelRushFiles.ask(UTF8ToString(accept)); });

// The picked file the page holds, in two calls each: its size, then its bytes into the game's memory.
EM_JS(int, pickedNameLength, (), { return lengthBytesUTF8(parcelRushFiles.picked.name); });
EM_JS(void, copyPickedName, (char* out, int size), { stringToUTF8(parcelRushFiles.picked.name, out, size); });
EM_JS(int, pickedSize, (), { return parcelRushFiles.picked.bytes.length; });
EM_JS(void, copyPickedBytes, (unsigned char* out), { HEAPU8.set(parcelRushFiles.picked.bytes, out); });

}  // namespace

void installPageFileHandOver() {
    engine::fileHandOver::Ways ways;
    ways.offer = [](const engine::fileHandOver::File& file) {
        offerPageFile(file.name.c_str(), file.bytes.data(), static_cast<int>(file.bytes.size()));
    };
    ways.ask = [](const std::string& accept) { askPageForFile(accept.c_str()); };
    engine::fileHandOver::install(std::move(ways));
}

extern "C" {

// The page has read the file the player picked (its size already bounded by the page): into the game,
// for the screen that asked for it.
EMSCRIPTEN_KEEPALIVE void parcelRushFilePicked() {
    engine::fileHandOver::File file;
    file.name.assign(static_cast<std::size_t>(pickedNameLength()) + 1, '\0');
    copyPickedName(file.name.data(), static_cast<int>(file.name.size()));
    file.name.pop_back();
    file.bytes.resize(static_cast<std::size_t>(pickedSize()));
    if (!file.bytes.empty()) copyPickedBytes(file.bytes.data());
    engine::fileHandOver::arrive(std::move(file));
}

}  // extern "C"
