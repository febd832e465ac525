#pragma once

#include <vector>

namespace engine {

// A rectangle on the desktop, in window coordinates (origin top left, y down).
struct DesktopBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const DesktopBox&) const = default;
};

// What the window manager draws around a window (title bar, edges); all 0 without decorations.
struct FrameBorders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// The share of a display's usable width and height that the first window may take: enough room
// around it to see that it is a window, to reach the panel and to move it.
constexpr double kComfortableShare = 0.85;

// The largest whole-number scale (at least 1) of a design of `designWidth` × `designHeight` whose
// window fits comfortably in `usable`: 1 on 1280 × 800 up to 2560 × 1440, 2 on 3840 × 2160.
int firstWindowScale(int designWidth, int designHeight, const DesktopBox& usable);

// The display for a window framed by `frame`: the index in `usableAreas` of the one it overlaps
// most, the first (the primary display) when it overlaps none; -1 when there is no display.
int displayFor(const DesktopBox& frame, const std::vector<DesktopBox>& usableAreas);

// The window (its client area, without `borders`) shrunk and moved as little as needed for its
// frame to lie within `usable`, never smaller than `minWidth` × `minHeight`; a display smaller than
// that gets the window at its top left.
DesktopBox keepFrameWithin(const DesktopBox& window, const FrameBorders& borders, const DesktopBox& usable,
                           int minWidth, int minHeight);

// `window` centred in `usable`.
DesktopBox centredIn(const DesktopBox& window, const DesktopBox& usable);

}  // namespace engine
