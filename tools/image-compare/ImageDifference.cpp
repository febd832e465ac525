/*
 * Walks both RGBA buffers with one shared offset, four bytes a pixel, and counts the pixels that
 * are too far apart.
 */
#include "tools/image-compare/ImageDifference.h"

#include <algorithm>
#include <cstdlib>

namespace imagecompare {

Difference compare(const Picture& expected, const Picture& actual, const Tolerance& tolerance) {
    Difference difference;
    difference.sameSize = expected.width == actual.width && expected.height == actual.height;
    // Leaves before the loop, since one offset cannot address both buffers when the sizes
    // disagree.
    if (!difference.sameSize) return difference;
    difference.pixels = static_cast<long>(expected.width) * expected.height;
    for (std::size_t at = 0; at < expected.rgba.size(); at += 4) {
        int step = 0;
        for (std::size_t channel = 0; channel < 4; ++channel) {
            step =
                std::max(step, std::abs(int(expected.rgba[at + channel]) - int(actual.rgba[at + channel])));
        }
        difference.largestChannelStep = std::max(difference.largestChannelStep, step);
        // Strictly greater: with a tolerance of 16, a step of 16 still matches.
        if (step > tolerance.channel) ++difference.differingPixels;
    }
    return difference;
}

}  // namespace imagecompare
