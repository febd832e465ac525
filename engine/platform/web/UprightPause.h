#pragma once

namespace engine {

// A phone turned upright shows the page's "turn your phone" picture over the game: the player can no
// longer see it, so the game takes it as a lost focus (a run pauses, the title's demo stops) and
// never goes on by itself when the phone is turned back.
class UprightPause {
public:
    static void start();
};

}  // namespace engine
