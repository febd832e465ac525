#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Which pixels of an RGBA image are fully opaque, one bit a pixel (about 1/32 of the pixels' size),
// so that the renderer can draw wholly opaque parts of a texture without blending after the pixels
// themselves are gone.
class OpacityMask {
public:
    OpacityMask() = default;
    // `rgba`: width × height RGBA8 pixels, rows top to bottom.
    OpacityMask(const unsigned char* rgba, int width, int height);

    // Every pixel of columns [left, right) and rows [top, bottom) has alpha 255; the rectangle is
    // clipped to the image first. An empty rectangle is not opaque.
    bool isOpaque(int left, int top, int right, int bottom) const;

private:
    // Whether bits [from, to) of one row are all set.
    bool rowOpaque(const std::uint64_t* row, int from, int to) const;

    int width_ = 0;
    int height_ = 0;
    int wordsPerRow_ = 0;
    std::vector<std::uint64_t> bits_;
};

}  // namespace engine
