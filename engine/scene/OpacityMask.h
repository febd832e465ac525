#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Which pixels of an RGBA image are fully opaque and which are not wholly transparent, one bit a
// pixel each (1/16 of the pixels' size), so that the renderer can draw wholly opaque parts of a
// texture without blending, and sprites can leave out wholly transparent parts, after the pixels
// themselves are gone.
class OpacityMask {
public:
    OpacityMask() = default;
    // `rgba`: width × height RGBA8 pixels, rows top to bottom.
    OpacityMask(const unsigned char* rgba, int width, int height);

    // Every pixel of columns [left, right) and rows [top, bottom) has alpha 255; the rectangle is
    // clipped to the image first. An empty rectangle is not opaque.
    bool isOpaque(int left, int top, int right, int bottom) const;
    // Some pixel of the rectangle (clipped as above) has alpha above 0.
    bool anyVisible(int left, int top, int right, int bottom) const;
    bool empty() const { return width_ == 0 || height_ == 0; }

private:
    // Whether bits [from, to) of one row are all set / any is set.
    static bool allSet(const std::uint64_t* row, int from, int to);
    static bool anySet(const std::uint64_t* row, int from, int to);

    int width_ = 0;
    int height_ = 0;
    int wordsPerRow_ = 0;
    std::vector<std::uint64_t> opaque_;
    std::vector<std::uint64_t> visible_;
};

}  // namespace engine
