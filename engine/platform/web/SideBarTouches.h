#pragma once

namespace engine {

// The page's bars beside the canvas (the letterboxed picture) are outside it, so SDL never hears of
// touches there. The page's own listeners pass each finger that begins in a side bar to the game as
// the desktop's translator does: a touch at the picture's nearest edge, marked as in a side bar (only
// the run takes it: the left bar jumps, the right one kicks or, at its bottom, slides).
class SideBarTouches {
public:
    static void start();
};

}  // namespace engine
