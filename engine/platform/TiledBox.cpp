/*
 * Decides whether two triangles cover one axis-aligned box exactly, by giving each box corner a
 * bit and checking which corner each triangle leaves out.
 */
#include "engine/platform/TiledBox.h"

#include <algorithm>

namespace engine {

bool trianglesTileBox(const Vec2 corners[6], Rect& box) {
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (int i = 1; i < 6; ++i) {
        minX = std::min(minX, corners[i].x);
        maxX = std::max(maxX, corners[i].x);
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
    if (maxX - minX <= 0.0f || maxY - minY <= 0.0f) return false;
    constexpr int kAllCorners = 0xF, kOneDiagonal = 0x9, kOtherDiagonal = 0x6;
    int leftOut[2] = {0, 0};
    for (int t = 0; t < 2; ++t) {
        int taken = 0;
        for (int i = 0; i < 3; ++i) {
            const Vec2 p = corners[3 * t + i];
            const bool atMinX = p.x == minX, atMaxX = p.x == maxX, atMinY = p.y == minY, atMaxY = p.y == maxY;
            if (!(atMinX || atMaxX) || !(atMinY || atMaxY)) return false;
            // Bit 0 is the corner at minX and minY, bit 1 maxX and minY, bit 2 minX and maxY, bit
            // 3 maxX and maxY. A triangle on bits 0, 1 and 3 has taken 0xB and leaves out 0x4; if
            // the other leaves out 0x2, both is 0x6, a diagonal.
            taken |= 1 << ((atMaxX ? 1 : 0) | (atMaxY ? 2 : 0));
        }
        leftOut[t] = kAllCorners & ~taken;
        if (leftOut[t] == 0 || (leftOut[t] & (leftOut[t] - 1)) != 0) return false;  // three distinct corners
    }
    const int both = leftOut[0] | leftOut[1];
    if (both != kOneDiagonal && both != kOtherDiagonal) return false;
    box = Rect(minX, minY, maxX - minX, maxY - minY);
    return true;
}

}  // namespace engine
