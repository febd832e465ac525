#pragma once

#include <string>

#include "tools/image-compare/PngReader.h"

namespace imagecompare {

// How far two pictures of one size are apart. A pixel differs when one of its four channels differs
// by more than the channel tolerance; the pictures match when at most the allowed share of pixels
// differ. Pictures of different sizes never match.
struct Tolerance {
    int channel = 16;               // of 255
    double differingShare = 0.005;  // of all pixels (0.5 %)
};

struct Difference {
    bool sameSize = false;
    long differingPixels = 0;
    long pixels = 0;
    int largestChannelStep = 0;  // of 255, over all pixels

    double differingShare() const { return pixels ? double(differingPixels) / double(pixels) : 0.0; }
    bool within(const Tolerance& tolerance) const {
        return sameSize && differingShare() <= tolerance.differingShare;
    }
};

Difference compare(const Picture& expected, const Picture& actual, const Tolerance& tolerance);

}  // namespace imagecompare
