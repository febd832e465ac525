/*
 * Turns a sheet's short name into its plist and texture paths and passes them to the engine's
 * caches. Preloading and loading share one path helper, so both ask for the same texture.
 */
#include "data/UtilsImage.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace {
std::string plistPath(const std::string& name) {
    return UtilsImage::getImagePath() + name + ".plist";
}
std::string texturePath(const std::string& name) {
    return UtilsImage::getImagePath() + name + ".png";
}
}  // namespace

std::string UtilsImage::getImagePath() {
    return "anim/";
}

bool UtilsImage::loadImageByPlist(const std::string& name) {
    const std::string plist = plistPath(name);
    const std::string png = texturePath(name);
    const bool loaded = engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, png);
    // Logged whether or not the load worked; only the return value tells.
    engine::log("PLIST::%s,,,%s", plist.c_str(), png.c_str());
    return loaded;
}

void UtilsImage::preloadSheetTextures(const std::vector<std::string>& names) {
    std::vector<std::string> textures;
    for (const std::string& name : names) textures.push_back(texturePath(name));
    engine::TextureCache::getInstance()->addImages(textures);
}

void UtilsImage::removeImageByPlist(const std::string& name) {
    // Only the frame cache is called here; the texture cache is not asked to drop the sheet's
    // texture.
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plistPath(name));
}

void UtilsImage::removeAllPlist() {
    removeImageByPlist("pc");
    removeImageByPlist("back");
}
