/*
 * A plain pixel buffer, four bytes a pixel, with unchecked access by column and row.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace sheetpacker {

// Straight (not premultiplied) RGBA8 pixels, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // All zero bytes mean clear black, so code that draws here may skip clear pixels.
    static Image transparent(int w, int h) {
        Image image;
        image.width = w;
        image.height = h;
        image.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
        return image;
    }
    // In an image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    std::uint8_t* pixel(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* pixel(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    std::uint8_t alphaAt(int x, int y) const { return pixel(x, y)[3]; }
};

}  // namespace sheetpacker
