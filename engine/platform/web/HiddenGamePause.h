#pragma once

namespace engine {

// When the player can no longer see the game, the game takes it as a lost focus (a run pauses, the
// title's demo stops) and never goes on by itself: the page is hidden (another tab, another app on a
// phone), or a phone is held upright and the page's "turn your phone" picture covers the game.
class HiddenGamePause {
public:
    static void start();
};

}  // namespace engine
