/*
 * Works out window sizes and places by arithmetic alone, with no SDL calls and no state kept. A
 * caller chooses a display's usable area, through displayFor when the window already has a place,
 * and hands it to keepFrameWithin. Sizes exclude the frame, so the borders are passed in
 * separately.
 */
#include "engine/platform/sdl/WindowGeometry.h"

#include <algorithm>

namespace engine {

namespace {
long long overlapArea(const DesktopBox& a, const DesktopBox& b) {
    const long long width = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const long long height = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    // Both sides are tested because two negative gaps would multiply into a positive area.
    return width > 0 && height > 0 ? width * height : 0;
}

// The window's start on one axis: where it was, moved in so that its frame ends before the
// area's far edge, then so that it starts after the near edge (which wins when it cannot fit).
int keepWithin(int start, int size, int nearBorder, int farBorder, int areaStart, int areaSize) {
    const int latest = areaStart + areaSize - farBorder - size;
    return std::max(areaStart + nearBorder, std::min(start, latest));
}
}  // namespace

int firstWindowScale(int designWidth, int designHeight, const DesktopBox& usable) {
    const int byWidth = static_cast<int>(usable.width * kComfortableShare) / designWidth;
    const int byHeight = static_cast<int>(usable.height * kComfortableShare) / designHeight;
    // The tighter axis decides: 3840 × 2160 leaves 3264 × 1836, so 3 by width, 2 by height, giving
    // 2.
    return std::max(1, std::min(byWidth, byHeight));
}

int displayFor(const DesktopBox& frame, const std::vector<DesktopBox>& usableAreas) {
    if (usableAreas.empty()) return -1;
    int best = 0;
    long long bestArea = 0;
    for (std::size_t i = 0; i < usableAreas.size(); ++i) {
        const long long area = overlapArea(frame, usableAreas[i]);
        // Strictly greater, so equal overlaps go to the earlier display.
        if (area > bestArea) {
            best = static_cast<int>(i);
            bestArea = area;
        }
    }
    return best;
}

DesktopBox keepFrameWithin(const DesktopBox& window, const FrameBorders& borders, const DesktopBox& usable,
                           int minWidth, int minHeight) {
    DesktopBox kept;
    // The size is settled first, since the latest start on each axis depends on it; the minimum
    // outranks the usable area.
    kept.width = std::max(minWidth, std::min(window.width, usable.width - borders.left - borders.right));
    kept.height = std::max(minHeight, std::min(window.height, usable.height - borders.top - borders.bottom));
    kept.x = keepWithin(window.x, kept.width, borders.left, borders.right, usable.x, usable.width);
    kept.y = keepWithin(window.y, kept.height, borders.top, borders.bottom, usable.y, usable.height);
    return kept;
}

DesktopBox centredIn(const DesktopBox& window, const DesktopBox& usable) {
    DesktopBox centred = window;
    // Negative offsets result if the window is larger than the area, so shrink it first.
    centred.x = usable.x + (usable.width - window.width) / 2;
    centred.y = usable.y + (usable.height - window.height) / 2;
    return centred;
}

}  // namespace engine
