/*
 * Picks the picture variant for a language, by a suffix handed to the sprite frame cache or put
 * into an image path.
 */
#include "data/LanguagePictures.h"

#include "data/ShownText.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

constexpr const char* kExtension = ".png";

}  // namespace

const char* pictureSuffix(Language language) {
    return language == Language::Korean ? "" : "_en";
}

void usePicturesOf(Language language) {
    engine::SpriteFrameCache::getInstance()->setVariantSuffix(pictureSuffix(language));
}

// The suffix goes before the last ".png"; a path without that extension comes back unchanged.
std::string localImage(const std::string& path) {
    const std::string suffix = pictureSuffix(shownTexts::current());
    const std::size_t extension = path.rfind(kExtension);
    if (suffix.empty() || extension == std::string::npos) return path;
    return path.substr(0, extension) + suffix + kExtension;
}
