/*
 * Fills one map of named frames from sheets and answers lookups by name. Loading reads the sheet,
 * then its texture, then checks the frames against the texture's size, and stores frames last.
 * Lookups share find(), which tries the variant name before the plain one. Unloading reads the
 * sheet again, because the map does not record which sheet a frame came from.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/SheetPlist.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"
#include "engine/service/FileUtils.h"

namespace engine {

namespace {

SheetRead readSheet(const std::string& plistPath) {
    FileUtils::ReadResult file = FileUtils::getInstance()->getFileData(plistPath);
    if (!file.ok) {
        // A file that cannot be read is reported in the same error field as a sheet that does not
        // parse, so callers test one string.
        SheetRead read;
        read.error = file.error;
        return read;
    }
    return readSheetPlist(file.bytes);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    // Never destroyed: its frames hold textures that must not outlive the renderer at exit.
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath, const std::string& texturePath) {
    SheetRead read = readSheet(plistPath);
    if (!read.error.empty()) {
        log("SpriteFrameCache: cannot load sheet %s: %s", plistPath.c_str(), read.error.c_str());
        return false;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
    if (!texture) {
        log("SpriteFrameCache: cannot load sheet %s: its texture %s cannot be read", plistPath.c_str(),
            texturePath.c_str());
        return false;
    }
    // Checked before the loop below stores anything: a sheet with one misfit frame leaves the map
    // as it was.
    std::string misfit = frameOutsideTexture(read.frames, texture->getPixelsWide(), texture->getPixelsHigh());
    if (!misfit.empty()) {
        log("SpriteFrameCache: cannot load sheet %s: %s %s", plistPath.c_str(), misfit.c_str(),
            texturePath.c_str());
        return false;
    }
    for (SheetFrame& frame : read.frames) {
        frames_[frame.name] =
            SpriteFrame::create(texture, frame.rect, frame.offset, frame.originalSize, frame.name);
    }
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
    // Nothing to remove: the sheet is not read (a stage started straight after the engine, say).
    if (frames_.empty()) return;
    SheetRead read = readSheet(plistPath);
    if (!read.error.empty()) {
        log("SpriteFrameCache: cannot unload sheet %s: %s", plistPath.c_str(), read.error.c_str());
        return;
    }
    // Matching is by name alone, so a frame that another sheet has since put under a listed name
    // goes too.
    for (const SheetFrame& frame : read.frames) frames_.erase(frame.name);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
}

SpriteFrameCache::Frames::const_iterator SpriteFrameCache::find(const std::string& name) const {
    static constexpr std::string_view kExtension = ".png";
    const bool hasExtension =
        name.size() > kExtension.size() &&
        name.compare(name.size() - kExtension.size(), kExtension.size(), kExtension) == 0;
    // With the suffix "_en", "title.png" is cut to the stem "title" and looked up as
    // "title_en.png"; without such a frame the plain name is tried.
    if (!variantSuffix_.empty() && hasExtension) {
        const std::string stem = name.substr(0, name.size() - kExtension.size());
        auto variant = frames_.find(stem + variantSuffix_ + std::string(kExtension));
        if (variant != frames_.end()) return variant;
    }
    return frames_.find(name);
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto found = find(name);
    if (found == frames_.end()) {
        log("SpriteFrameCache: no frame named \"%s\"", name.c_str());
        return nullptr;
    }
    // Borrowed: the map holds the reference.
    return found->second.get();
}

bool SpriteFrameCache::hasFrame(const std::string& name) const {
    // Uses the same lookup, so a variant alone is enough, and a miss is not logged.
    return find(name) != frames_.end();
}

void SpriteFrameCache::setVariantSuffix(std::string suffix) {
    variantSuffix_ = std::move(suffix);
}

}  // namespace engine
