/*
 * Ties an image's size and pixel source to a device texture that can be dropped and made again.
 * Both factories register the texture with TextureCache, which calls reload() and releaseNative()
 * when the device changes. Pixels reach the device through upload(), which does nothing while
 * there is no device.
 */
#include "engine/scene/Texture2D.h"

#include <cassert>

#include "engine/scene/Renderer.h"
#include "engine/scene/TextureCache.h"

namespace engine {

Texture2D* Texture2D::createWithPixels(const unsigned char* rgba, int width, int height) {
    assert(width >= 0 && height >= 0);
    if (width < 0 || height < 0) return nullptr;
    auto* texture = new Texture2D();
    texture->width_ = width;
    texture->height_ = height;
    if (rgba) {
        texture->pixels_.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    } else {
        texture->pixels_.assign(static_cast<std::size_t>(width) * height * 4, 0);
    }
    TextureCache::getInstance()->registerLive(texture);
    texture->reload();
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createForFile(const std::string& path, const unsigned char* rgba, int width,
                                    int height) {
    assert(width >= 0 && height >= 0);
    if (width < 0 || height < 0) return nullptr;
    auto* texture = new Texture2D();
    texture->width_ = width;
    texture->height_ = height;
    texture->filePath_ = path;
    TextureCache::getInstance()->registerLive(texture);
    // Without pixels there is no device texture yet; reload() decodes the file once a device is
    // set.
    if (rgba) texture->upload(rgba);
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    releaseNative();
    // The cache's live set holds plain pointers, so a destroyed texture must leave it.
    TextureCache::getInstance()->unregisterLive(this);
}

void Texture2D::reload() {
    releaseNative();
    if (filePath_.empty()) {
        upload(pixels_.data());
        return;
    }
    // Checked before the file is read, since upload() would discard the pixels.
    if (!TextureCache::getInstance()->getDevice()) return;
    std::vector<unsigned char> rgba = TextureCache::getInstance()->decodeAgain(filePath_, width_, height_);
    if (!rgba.empty()) upload(rgba.data());
}

void Texture2D::upload(const unsigned char* rgba) {
    releaseNative();
    Renderer* device = TextureCache::getInstance()->getDevice();
    // An image with no width or height gets no device texture either.
    if (!device || width_ <= 0 || height_ <= 0) return;
    opacity_ = OpacityMask(rgba, width_, height_);
    native_ = device->createTexture(rgba, width_, height_);
}

void Texture2D::releaseNative() {
    if (!native_) return;
    // The handle belongs to the current device, so this must run before the cache switches to
    // another.
    if (Renderer* device = TextureCache::getInstance()->getDevice()) device->destroyTexture(native_);
    native_ = nullptr;
}

}  // namespace engine
