#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Texture2D.h"

namespace engine {

// Textures of image files by asset-relative path, loaded once. Every live texture (cached or
// made by hand, such as a label's) is known so that a device reset can make them all again.
class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of the image file, loaded on first use. nullptr, with a log line naming the file
    // and the reason, when it cannot be read or decoded.
    Texture2D* addImage(const std::string& assetRelativePath);
    void removeTexture(Texture2D* texture);
    void removeAllTextures();
    // Makes every live texture's device texture again (a render-device reset).
    void reloadAllTextures();
    // Drops every device texture (the renderer goes away); pixels are kept.
    void releaseAllNative();
    std::size_t cachedCount() const { return textures_.size(); }

    // Called by Texture2D itself.
    void registerLive(Texture2D* texture);
    void unregisterLive(Texture2D* texture);

private:
    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::vector<Texture2D*> live_;  // borrowed
};

}  // namespace engine
