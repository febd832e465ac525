#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// One frame of a sprite sheet's property list.
struct SheetFrame {
    std::string name;
    Rect rect;
    Vec2 offset;
    Size originalSize;
};

// A failed read keeps the reason; the caller adds the file name.
struct SheetRead {
    std::vector<SheetFrame> frames;
    std::string error;
};

// Reads the property list of a sheet in the one layout our packer writes (format 2, frames with
// offsets and source sizes, never rotated). Every number must be finite, every rectangle inside its
// source size; any other text gives no frames and the reason.
SheetRead readSheetPlist(std::span<const unsigned char> bytes);

// A frame must lie inside its texture of width × height pixels, or it would sample outside it: the
// reason naming the first that does not, empty when all do.
std::string frameOutsideTexture(const std::vector<SheetFrame>& frames, int width, int height);

}  // namespace engine
