#pragma once

#include "tools/sheet-packer/Image.h"
#include "tools/sheet-packer/PixelRect.h"

namespace sheetpacker {

// A picture with its transparent margin cut away; the original size is kept so that a sprite of the
// frame has the size and centre the artist drew.
struct TrimmedPicture {
    int sourceWidth = 0;
    int sourceHeight = 0;
    PixelRect rect;  // the visible part inside the original

    // The smallest rectangle holding every pixel with alpha > 0; a fully transparent picture keeps
    // one pixel at its centre so that the frame is never empty.
    static TrimmedPicture of(const Image& picture);

    // Centre of the visible part minus centre of the original, in px, y up (a frame's offset).
    double offsetX() const { return rect.x + rect.w / 2.0 - sourceWidth / 2.0; }
    double offsetY() const { return sourceHeight / 2.0 - (rect.y + rect.h / 2.0); }
};

}  // namespace sheetpacker
