#include "engine/scene/TextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/service/FileUtils.h"

namespace engine {

namespace {
// The file's image as RGBA8 rows, or nullptr with the reason in `error`.
Texture2D* decodeImage(const std::vector<unsigned char>& bytes, std::string& error) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!loaded) {
        error = IMG_GetError();
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return nullptr;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(
            &pixels[static_cast<std::size_t>(row) * rgba->w * 4],
            static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    Texture2D* texture = Texture2D::createWithPixels(pixels.data(), rgba->w, rgba->h);
    SDL_FreeSurface(rgba);
    return texture;
}
}  // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache* instance = new TextureCache();  // lives for the process
    return instance;
}

Texture2D* TextureCache::addImage(const std::string& assetRelativePath) {
    auto found = textures_.find(assetRelativePath);
    if (found != textures_.end()) return found->second.get();

    FileUtils::ReadResult file = FileUtils::getInstance()->getFileData(assetRelativePath);
    if (!file.ok) {
        log("TextureCache: cannot load image %s: %s", assetRelativePath.c_str(), file.error.c_str());
        return nullptr;
    }
    std::string error;
    Texture2D* texture = decodeImage(file.bytes, error);
    if (!texture) {
        log("TextureCache: cannot decode image %s: %s", assetRelativePath.c_str(), error.c_str());
        return nullptr;
    }
    textures_.emplace(assetRelativePath, RefPtr<Texture2D>(texture));
    return texture;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::reloadAllTextures() {
    for (Texture2D* texture : live_) texture->reload();
}

void TextureCache::setDevice(Renderer* device) {
    if (device == device_) return;
    for (Texture2D* texture : live_) texture->releaseNative();
    device_ = device;
    if (device_) reloadAllTextures();
}

}  // namespace engine
