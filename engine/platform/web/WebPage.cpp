#include "engine/platform/web/WebPage.h"

#include <emscripten/emscripten.h>

namespace engine {

namespace {

constexpr int kLanguageTagBytes = 64;  // a language tag is far shorter

EM_JS(void, copyNavigatorLanguage, (char* out, int size),
      { stringToUTF8(navigator.language || '', out, size); });

// A location part's text, in two calls: its length in UTF-8, then the text itself.
EM_JS(int, hashLength, (), { return lengthBytesUTF8(location.hash.substring(1)); });
EM_JS(void, copyHash, (char* out, int size), { stringToUTF8(location.hash.substring(1), out, size); });
EM_JS(int, addressLength, (), { return lengthBytesUTF8(location.href.split('#')[0]); });
EM_JS(void, copyAddress, (char* out, int size), { stringToUTF8(location.href.split('#')[0], out, size); });

EM_JS(void, markSharedStage, (int proven, const char* message, double proofMs), {
    var detail = {proven: proven !== 0, message: UTF8ToString(message), proofMs: proofMs};
    Module['parcelRush'].sharedStage = detail;
    window.dispatchEvent(new CustomEvent('parcelRushSharedStage', {detail: detail}));
});

EM_JS(int, pageAddressAsksForTests, (), { return new URLSearchParams(location.search).has('test') ? 1 : 0; });

// The first frame is taken as shown once the GPU has drawn it (a one-pixel read waits for that) and
// the browser's next animation frame has put the canvas on screen.
// clang-format off
EM_JS(void, markReady, (), {
    var hooks = Module['parcelRush'];
    if (typeof GLctx !== 'undefined' && GLctx) {
        GLctx.readPixels(0, 0, 1, 1, GLctx.RGBA, GLctx.UNSIGNED_BYTE, new Uint8Array(4));
    }
    requestAnimationFrame(function() {
        hooks.firstFrameMs = performance.now();
        hooks.ready = true;
        window.dispatchEvent(new Event('parcelRushReady'));
    });
});
// clang-format on

EM_JS(void, markEnded, (), {
    Module['parcelRush'].ended = true;
    window.dispatchEvent(new Event('parcelRushEnded'));
});

// A 3601st entry pushes out the oldest one.
EM_JS(void, keepFrameCost, (double milliseconds), {
    var costs = Module['parcelRush'].costs;
    costs.push(milliseconds);
    if (costs.length > 3600) costs.splice(0, costs.length - 3600);  // the last minute
});

}  // namespace

bool WebPage::isTestMode() {
    return pageAddressAsksForTests() != 0;
}

void WebPage::announceFirstFrame() {
    markReady();
}

void WebPage::announceEnd() {
    markEnded();
}

void WebPage::recordFrameCost(double milliseconds) {
    keepFrameCost(milliseconds);
}

double WebPage::now() {
    return emscripten_get_now();
}

std::string WebPage::language() {
    char tag[kLanguageTagBytes] = {};
    copyNavigatorLanguage(tag, kLanguageTagBytes);
    return tag;
}

void WebPage::announceSharedStage(bool proven, const std::string& message, double proofMs) {
    markSharedStage(proven ? 1 : 0, message.c_str(), proofMs);
}

std::string WebPage::addressWithoutFragment() {
    std::string text(static_cast<std::size_t>(addressLength()) + 1, '\0');
    copyAddress(text.data(), static_cast<int>(text.size()));
    text.pop_back();
    return text;
}

std::string WebPage::fragment() {
    std::string text(static_cast<std::size_t>(hashLength()) + 1, '\0');
    copyHash(text.data(), static_cast<int>(text.size()));
    text.pop_back();
    return text;
}

}  // namespace engine
