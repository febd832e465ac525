#pragma once

namespace engine {

// The browser drives the frames. Normally each animation frame of the page runs the game frames
// that real time has made due (the Director's FramePacer), so a 120 Hz display still steps 60 game
// frames a second of game time, each with the fixed dt; in the page's test mode nothing runs until
// the test steps it. Either way the first drawn frame is announced to the page and every frame
// call's cost is recorded.
class BrowserFrames {
public:
    // Hands the Director to the display's animation frames; returns at once.
    static void runWithDisplay();
    // Runs exactly `count` game frames now, each drawn, the platform's events taken in the first.
    static void step(int count);
};

}  // namespace engine
