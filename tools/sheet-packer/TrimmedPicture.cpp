/*
 * Scans the picture once for the box around its pixels with non-zero alpha.
 */
#include "tools/sheet-packer/TrimmedPicture.h"

#include <algorithm>

namespace sheetpacker {

TrimmedPicture TrimmedPicture::of(const Image& picture) {
    TrimmedPicture trimmed;
    trimmed.sourceWidth = picture.width;
    trimmed.sourceHeight = picture.height;
    // The bounds start inverted, so the first visible pixel sets all four, and right stays -1 when
    // there is none.
    int left = picture.width, top = picture.height, right = -1, bottom = -1;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.alphaAt(x, y) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) {
        trimmed.rect = {picture.width / 2, picture.height / 2, 1, 1};
    } else {
        // Both edges are inclusive, hence the + 1: columns 3 to 7 give a width of 5.
        trimmed.rect = {left, top, right - left + 1, bottom - top + 1};
    }
    return trimmed;
}

}  // namespace sheetpacker
