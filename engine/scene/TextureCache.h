#pragma once

#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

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
    // Loads those not yet loaded, decoding the files side by side; failures are logged as above.
    // For each path, why it could not be loaded (empty when it is loaded).
    std::vector<std::string> addImages(const std::vector<std::string>& assetRelativePaths);
    // Starts decoding the image files in the background, side by side, so that a later addImage or
    // addImages of one of them only waits for what is not done yet (at start-up, while the render
    // device comes up). Pixels are decoded whether or not anything will be drawn.
    void decodeAhead(const std::vector<std::string>& assetRelativePaths);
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
    // The pixels of a file texture, decoded again; empty, with a log line, when the file no longer
    // gives an image of that size.
    std::vector<unsigned char> decodeAgain(const std::string& assetRelativePath, int width, int height);

private:
    // An image file's pixels (RGBA8, rows top to bottom), or only its size, or why it failed.
    struct Decoded {
        std::vector<unsigned char> rgba;
        int width = 0;
        int height = 0;
        std::string error;
    };

    TextureCache() = default;
    static Decoded decode(const std::vector<unsigned char>& bytes);
    static Decoded readSize(const std::vector<unsigned char>& bytes);
    // Pixels where a device draws them, sizes only where nothing is drawn.
    std::vector<Decoded> decodeAll(const std::vector<std::vector<unsigned char>>& files);

    // Files decodeAhead was asked for, decoding together.
    struct AheadBatch {
        std::future<std::vector<Decoded>> decoding;
        std::vector<Decoded> images;  // once they are done
    };
    // The image decoded ahead, waiting for it; nothing when it was not asked for.
    std::optional<Decoded> takeDecodedAhead(const std::string& path);

    std::map<std::string, RefPtr<Texture2D>> textures_;
    // By path: its batch and its place in it.
    std::map<std::string, std::pair<std::shared_ptr<AheadBatch>, std::size_t>> ahead_;
    std::unordered_set<Texture2D*> live_;  // borrowed
    Renderer* device_ = nullptr;           // borrowed
};

}  // namespace engine
