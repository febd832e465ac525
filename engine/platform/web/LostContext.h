#pragma once

namespace engine {

// Phones drop a page's WebGL context under memory pressure (and browsers after a GPU fault). The
// page lets the browser give it back, and then the game's drawing is made anew: a new renderer on
// the canvas, every live texture uploaded again; the game itself goes on as it was.
class LostContext {
public:
    // Listens on the page's canvas for the context's loss and return.
    static void start();
};

}  // namespace engine
