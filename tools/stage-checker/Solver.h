#pragma once

#include <string>
#include <vector>

#include "replay/Touches.h"

class GameSession;

// Searches for touches that clear a stage, playing the real game: it runs the attempt until it dies,
// then tries every jump and kick (and, when no tap helps, slides of a few lengths) that could begin in
// the frames before the death, each in a copy of the game branched off just before it (Branching.h), so
// the frames already played are never played again. Of the touches that get the courier well past the place
// of death, it takes the middle of the widest run of frames that all work, so that the touch is easy to hit;
// when a later death has no fix it goes back and takes the next choice. At the end every touch is moved to
// the middle of its measured timing window. Deterministic: the same stage gives the same touches.
namespace solver {

struct Options {
    int lastFrame = 0;  // attempts longer than this count as not clearing
    int jobs = 1;
    int windowGoal = 3;    // the smallest timing window wanted for every touch
    int maxRounds = 600;   // deaths looked at before giving up
    bool verbose = false;  // one line per death and choice on stderr
};

struct Result {
    bool cleared = false;
    std::vector<TouchSpan> touches;  // the start touch first
    std::string message;             // why not, when !cleared
};

// `session` stands at frame 0 of a fresh run; it is left there.
Result solve(GameSession& session, const Options& options);

}  // namespace solver
