/*
 * Turns image files into textures kept by path, and moves the live textures from one render device
 * to the next. addImages() collects what is missing, taking images from decodeAhead() where it
 * can, decodes the rest side by side and then makes the textures on the calling thread. Without a
 * device, files not decoded ahead give only their size, and setDevice() has the pixels decoded
 * later. The background work uses its own copy of the file bytes and none of the cache's members.
 */
#include "engine/scene/TextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/SideBySide.h"
#include "engine/service/FileUtils.h"
#include "engine/service/PictureHeader.h"
#include "engine/service/SdlSideBySide.h"

namespace engine {

// The header is read first, so that a picture too large to hold is refused before it is decoded.
TextureCache::Decoded TextureCache::decode(const std::vector<unsigned char>& bytes) {
    Decoded image;
    const PictureHeader header = readPictureHeader(bytes);
    if (!header.error.empty()) {
        image.error = header.error;
        return image;
    }
    // The stream reads straight from `bytes` without a copy; the 1 passed to IMG_Load_RW closes it
    // whether or not loading succeeds.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!loaded) {
        image.error = IMG_GetError();
        return image;
    }
    // RGBA32 means the bytes lie in the order R, G, B, A on any platform, whatever format the file
    // had.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        image.error = SDL_GetError();
        return image;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface may pad its rows: at a width of 3, 12 bytes are taken
    // from each row even if the pitch is larger.
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(
            &image.rgba[static_cast<std::size_t>(row) * rgba->w * 4],
            static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

// Nothing is drawn: the size is all a texture needs, and the header says it.
TextureCache::Decoded TextureCache::readSize(const std::vector<unsigned char>& bytes) {
    const PictureHeader header = readPictureHeader(bytes);
    Decoded image;
    image.width = header.width;
    image.height = header.height;
    image.error = header.error;
    return image;
}

TextureCache* TextureCache::getInstance() {
    static TextureCache* instance = new TextureCache();  // lives for the process
    return instance;
}

Texture2D* TextureCache::addImage(const std::string& assetRelativePath) {
    addImages({assetRelativePath});
    auto found = textures_.find(assetRelativePath);
    return found == textures_.end() ? nullptr : found->second.get();
}

std::vector<std::string> TextureCache::addImages(const std::vector<std::string>& assetRelativePaths) {
    std::vector<std::string> paths;
    std::vector<std::vector<unsigned char>> files;
    std::vector<std::string> reasons(assetRelativePaths.size());
    std::map<std::string, Decoded> decoded;
    for (std::size_t i = 0; i < assetRelativePaths.size(); ++i) {
        const std::string& path = assetRelativePaths[i];
        // Skips what is loaded, already taken from a batch, or queued by an earlier entry of this
        // list. A skipped path still gets its reason in the last loop if its decoding failed.
        if (textures_.count(path) || decoded.count(path) ||
            std::find(paths.begin(), paths.end(), path) != paths.end())
            continue;
        if (std::optional<Decoded> ahead = takeDecodedAhead(path)) {
            decoded.emplace(path, std::move(*ahead));
            continue;
        }
        // Without a device only the picture's size is wanted: its header, not the whole file.
        FileUtils::ReadResult file =
            device_ ? FileUtils::getInstance()->getFileData(path)
                    : FileUtils::getInstance()->getFileData(path, kAssetFileLimit, kPictureHeaderBytes);
        if (!file.ok) {
            log("TextureCache: cannot load image %s: %s", path.c_str(), file.error.c_str());
            reasons[i] = file.error;
            continue;
        }
        // `paths` and `files` grow together, so images[i] below belongs to paths[i].
        paths.push_back(path);
        files.push_back(std::move(file.bytes));
    }
    std::vector<Decoded> images = decodeAll(files);
    for (std::size_t i = 0; i < paths.size(); ++i) decoded.emplace(paths[i], std::move(images[i]));
    for (auto& [path, image] : decoded) {
        if (!image.error.empty()) {
            log("TextureCache: cannot decode image %s: %s", path.c_str(), image.error.c_str());
            continue;
        }
        // Empty pixels mean that only the size was read; nullptr then tells the texture not to
        // upload.
        Texture2D* texture = Texture2D::createForFile(path, image.rgba.empty() ? nullptr : image.rgba.data(),
                                                      image.width, image.height);
        if (texture) textures_.emplace(path, RefPtr<Texture2D>(texture));
    }
    // Goes by the requested list, not by `decoded`, so a path asked for twice gets the decoding
    // error at both places.
    for (std::size_t i = 0; i < assetRelativePaths.size(); ++i) {
        auto image = decoded.find(assetRelativePaths[i]);
        if (image != decoded.end() && !image->second.error.empty()) reasons[i] = image->second.error;
    }
    return reasons;
}

void TextureCache::decodeAhead(const std::vector<std::string>& assetRelativePaths) {
    auto batch = std::make_shared<AheadBatch>();
    std::vector<std::vector<unsigned char>> files;
    for (const std::string& path : assetRelativePaths) {
        if (textures_.count(path) || ahead_.count(path)) continue;
        FileUtils::ReadResult file = FileUtils::getInstance()->getFileData(path);
        if (!file.ok) continue;  // addImages says why
        // The index is taken before the push: the first file of the batch gets 0, the next 1.
        // Files that could not be read take no place.
        ahead_.emplace(path, std::make_pair(batch, files.size()));
        files.push_back(std::move(file.bytes));
    }
    if (files.empty()) return;
    prepareSdlForThreads();
    batch->decoding = std::async(std::launch::async, [files = std::move(files)] {
        std::vector<Decoded> images(files.size());
        // The vector has its full size beforehand and each call writes only its own element, so no
        // lock is needed.
        runSideBySide(
            files.size(), [&images, &files](std::size_t i) { images[i] = decode(files[i]); }, SDL_TLSCleanup);
        SDL_TLSCleanup();  // this thread's, as runSideBySide does for its own
        return images;
    });
}

std::optional<TextureCache::Decoded> TextureCache::takeDecodedAhead(const std::string& path) {
    auto found = ahead_.find(path);
    if (found == ahead_.end()) return std::nullopt;
    // Copies the shared pointer before the entry is erased, which keeps the batch alive even when
    // this was its last entry.
    auto [batch, index] = found->second;
    ahead_.erase(found);
    // Waits for the whole batch, not just this image. A future gives its result once and is then
    // no longer valid, so later calls find the images already stored in the batch.
    if (batch->decoding.valid()) batch->images = batch->decoding.get();
    return std::move(batch->images[index]);
}

// Each file on a thread of its own: the sheets of a screen decode side by side. Only the decoding
// runs there; the device textures are made on this thread.
std::vector<TextureCache::Decoded> TextureCache::decodeAll(
    const std::vector<std::vector<unsigned char>>& files) {
    std::vector<Decoded> images(files.size());
    // Must agree with the choice in addImages(), which reads only the start of each file when
    // there is no device; those bytes are enough for a size, not for decoding.
    if (!device_) {
        for (std::size_t i = 0; i < files.size(); ++i) images[i] = readSize(files[i]);
        return images;
    }
    runSdlSideBySide(files.size(), [&images, &files](std::size_t i) { images[i] = decode(files[i]); });
    return images;
}

std::vector<unsigned char> TextureCache::decodeAgain(const std::string& path, int width, int height) {
    FileUtils::ReadResult file = FileUtils::getInstance()->getFileData(path);
    Decoded image = file.ok ? decode(file.bytes) : Decoded{};
    if (!file.ok) image.error = file.error;
    // The texture keeps the width and height it was made with, and upload() reads the pixels by
    // them, so an image of another size cannot be used.
    if (image.error.empty() && (image.width != width || image.height != height)) {
        image.error = "its size changed";
    }
    if (!image.error.empty()) {
        log("TextureCache: cannot make image %s again: %s", path.c_str(), image.error.c_str());
        return {};
    }
    // A member is not moved implicitly on return; without std::move the pixels would be copied.
    return std::move(image.rgba);
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            // Drops the cache's own reference; a texture still held elsewhere stays in the live
            // set and is remade with the others. Returning at once also avoids using the erased
            // iterator.
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeAllTextures() {
    ahead_.clear();  // waits for what is still decoding
    textures_.clear();
}

void TextureCache::reloadAllTextures() {
    for (Texture2D* texture : live_) texture->reload();
}

void TextureCache::setDevice(Renderer* device) {
    if (device == device_) return;
    // Release comes before the switch because releaseNative() destroys the handle on whatever
    // getDevice() returns, which must still be the device that made it. With a null device the
    // textures then keep just their size and source.
    for (Texture2D* texture : live_) texture->releaseNative();
    device_ = device;
    if (device_) reloadAllTextures();
}

}  // namespace engine
