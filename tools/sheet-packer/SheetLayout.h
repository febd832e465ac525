#pragma once

#include <string>
#include <vector>

#include "tools/sheet-packer/PixelRect.h"

namespace sheetpacker {

// Places frames in a texture with stb_rect_pack. Every frame gets a 1 px border that repeats its edge
// pixels (so filtering at the frame's edge never samples a neighbour) and 1 px of clear space after it.
class SheetLayout {
public:
    static constexpr int kExtrude = 1;  // px of repeated edge around each frame
    static constexpr int kPadding = 1;  // px of clear space between two frames' borders
    static constexpr int kDefaultMaxSide = 4096;

    struct Item {
        std::string name;
        int width = 0;
        int height = 0;
    };
    struct Result {
        std::vector<PixelRect> places;  // where each item's pixels go, in item order
        int width = 1;                  // texture size
        int height = 1;
        std::string error;  // names the frames that do not fit; empty on success
    };

    // Tries a range of texture widths and keeps the layout of the smallest area.
    static Result arrange(const std::vector<Item>& items, int maxSide = kDefaultMaxSide);
};

}  // namespace sheetpacker
