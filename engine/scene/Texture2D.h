#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// An RGBA image on the render device. It keeps its pixels so that it can be made again after the
// device was reset; without a drawing renderer it only knows its size.
class Texture2D : public Ref {
public:
    // `rgba`: width × height RGBA8 pixels, rows top to bottom; nullptr gives transparent pixels.
    static Texture2D* createWithPixels(const unsigned char* rgba, int width, int height);
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    // The backend's handle (an SDL_Texture*); nullptr when nothing is drawn.
    void* nativeHandle() const { return native_; }
    // The pixels as given, rows top to bottom.
    const std::vector<unsigned char>& pixels() const { return pixels_; }

    // Makes the device texture again from the kept pixels (after a device reset or a new renderer).
    void reload();
    // Drops the device texture; the pixels are kept.
    void releaseNative();

private:
    Texture2D() = default;

    std::vector<unsigned char> pixels_;
    int width_ = 0;
    int height_ = 0;
    void* native_ = nullptr;  // owned SDL_Texture
};

}  // namespace engine
