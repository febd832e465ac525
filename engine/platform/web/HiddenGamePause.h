#pragma once

namespace engine {

// When the player can no longer see the game, the game takes it as a lost focus (a run pauses, the
// title's demo stops) and never goes on by itself. A page hidden (another tab, another app on a
// phone) is also the game sent to the background: its frames and its music stop on every screen, and
// come back with the page (a paused run stays paused). A phone held upright, with the page's "turn
// your phone" picture over the game, is only the lost focus.
class HiddenGamePause {
public:
    static void start();
};

}  // namespace engine
