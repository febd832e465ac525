#include "engine/service/TextExport.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine::textExport {

#ifdef __EMSCRIPTEN__
namespace {
// The page's clipboard is asynchronous and asks no permission for a write a touch or a click started.
EM_JS(int, writePageClipboard, (const char* text), {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function(){});
    return 1;
});
}  // namespace

bool copyText(const std::string& text) {
    return writePageClipboard(text.c_str()) != 0;
}

bool keepsFiles() {
    return false;
}
#else
bool copyText(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

bool keepsFiles() {
    return true;
}
#endif

}  // namespace engine::textExport
