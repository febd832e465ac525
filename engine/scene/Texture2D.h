#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/OpacityMask.h"

namespace engine {

// An RGBA image on the render device, with a one-bit mask of its opaque pixels. A texture made from
// pixels in memory (a label's) keeps them so that it can be made again after the device was reset;
// one made from an image file keeps no copy and decodes the file again when it must. Without a
// drawing renderer it only knows its size.
class Texture2D : public Ref {
public:
    // `rgba`: width × height RGBA8 pixels, rows top to bottom; nullptr gives transparent pixels.
    static Texture2D* createWithPixels(const unsigned char* rgba, int width, int height);
    // The texture of an image file (asset path) whose pixels were just decoded; `rgba` is nullptr
    // when they were not decoded because nothing is drawn.
    static Texture2D* createForFile(const std::string& path, const unsigned char* rgba, int width,
                                    int height);
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    // The backend's handle (an SDL_Texture*); nullptr when nothing is drawn.
    void* nativeHandle() const { return native_; }
    // The pixels of a texture made from memory, rows top to bottom; empty for an image file's.
    const std::vector<unsigned char>& pixels() const { return pixels_; }
    // Which of its pixels are fully opaque (none are known while nothing is drawn).
    const OpacityMask& opacity() const { return opacity_; }

    // Makes the device texture again (after a device reset or a new renderer).
    void reload();
    // Drops the device texture; what it is made from is kept.
    void releaseNative();

private:
    Texture2D() = default;
    void upload(const unsigned char* rgba);

    std::vector<unsigned char> pixels_;
    std::string filePath_;  // the image file it was decoded from; empty when made from memory
    OpacityMask opacity_;
    int width_ = 0;
    int height_ = 0;
    void* native_ = nullptr;  // owned SDL_Texture
};

}  // namespace engine
