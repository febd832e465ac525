/*
 * Opens fonts on first request and hands out raw pointers that the map goes on owning, so clear()
 * makes all of them invalid. font() calls open() only for a key it has not met, and open() starts
 * SDL_ttf when needed.
 */
#include "engine/scene/FontCache.h"

#include <SDL_ttf.h>

#include "engine/base/Log.h"
#include "engine/service/FileUtils.h"
#include "engine/service/FontFile.h"

namespace engine {

FontCache* FontCache::getInstance() {
    static FontCache* instance = new FontCache();  // lives for the process; emptied at shutdown
    return instance;
}

TTF_Font* FontCache::font(const std::string& fontFile, int pointSize) {
    // The root is part of the key: tests and tools read from more than one.
    const auto key =
        std::make_pair((FileUtils::getInstance()->getAssetRoot() / fontFile).string(), pointSize);
    auto known = fonts_.find(key);
    // A failed open is kept as a null handle, so it is logged once and not tried again until
    // clear().
    if (known == fonts_.end()) known = fonts_.emplace(key, open(fontFile, pointSize)).first;
    return known->second.get();
}

void FontCache::clear() {
    // Fonts must close before TTF_Quit, which runs only if this cache did the TTF_Init.
    fonts_.clear();
    if (startedTtf_) TTF_Quit();
    startedTtf_ = false;
}

FontCache::FontHandle FontCache::open(const std::string& fontFile, int pointSize) {
    FontHandle none(nullptr, &TTF_CloseFont);
    FileUtils::OpenResult file = FileUtils::getInstance()->openFile(fontFile);
    if (!file.file) {
        log("Label: cannot read font %s: %s", fontFile.c_str(), file.error.c_str());
        return none;
    }
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            log("Label: the font renderer cannot start: %s", TTF_GetError());
            return none;
        }
        startedTtf_ = true;
    }
    FontHandle font(openFontFile(std::move(*file.file), pointSize), &TTF_CloseFont);
    if (!font) log("Label: font %s is not a usable TrueType font: %s", fontFile.c_str(), TTF_GetError());
    return font;
}

}  // namespace engine
