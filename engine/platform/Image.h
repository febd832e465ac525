#pragma once

#include <vector>

namespace engine {

// RGBA8 pixels, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    // The pixel at (x, y) counted from the top left; {0,0,0,0} outside.
    struct Pixel {
        unsigned char r = 0, g = 0, b = 0, a = 0;
    };
    Pixel at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {};
        const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

}  // namespace engine
