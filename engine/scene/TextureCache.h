#pragma once

#include <map>
#include <string>
#include <unordered_set>

#include "engine/base/RefPtr.h"
#include "engine/scene/Texture2D.h"

namespace engine {

class Renderer;

// Textures of image files by asset-relative path, loaded once. Every live texture (cached or made
// by hand, such as a label's) is known, so that a device reset can make them all again.
class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of the image file, loaded on first use. nullptr, with a log line naming the file
    // and the reason, when it cannot be read or decoded.
    Texture2D* addImage(const std::string& assetRelativePath);
    void removeTexture(Texture2D* texture);
    void removeAllTextures();
    // Makes every live texture's device texture again (after a render-device reset).
    void reloadAllTextures();
    std::size_t cachedCount() const { return textures_.size(); }

    // The renderer device textures are made on; set by the view when it opens (every live texture
    // is then made on it) and cleared before it closes (every device texture is dropped first).
    void setDevice(Renderer* device);
    Renderer* getDevice() const { return device_; }

    // Kept up to date by Texture2D itself.
    void registerLive(Texture2D* texture) { live_.insert(texture); }
    void unregisterLive(Texture2D* texture) { live_.erase(texture); }

private:
    TextureCache() = default;

    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::unordered_set<Texture2D*> live_;  // borrowed
    Renderer* device_ = nullptr;           // borrowed
};

}  // namespace engine
