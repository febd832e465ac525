#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "replay/Outcome.h"

class GameSession;

// Trials played from the session's present state in copies of this process (fork): each copy takes
// the session exactly as it stands — world, actions, touches held — adds its trial's events, plays on
// and reports how the attempt ended. The session itself stays where it is, so every trial shares the
// frames played before the branch point, and the trials run side by side, up to `jobs` at once.
// Copies never write to the terminal or the data folder before they end.
namespace branching {

// The events of each trial, frames counted from the start touch, none before the session's next frame.
using Trial = std::vector<ScriptEvent>;

// The outcome of each trial, in the order given; each plays until it ends or `lastFrame` has run.
std::vector<Outcome> runTrials(GameSession& session, const std::vector<Trial>& trials, int lastFrame,
                               int jobs);

// Runs `work(i)` for i = 0 … count − 1, each in a copy of this process, up to `jobs` at once, and
// returns what each returned; the process itself is unchanged.
std::vector<std::string> runInCopies(std::size_t count, const std::function<std::string(std::size_t)>& work,
                                     int jobs);

// Frames simulated by this process and all its copies since the start (shared between them).
long framesSimulated();
void countFrame();

// Thrown at the next frame (or, in a process waiting for its copies, at once) after SIGINT or SIGTERM
// (engine::installStopSignals). A copy ends with 128 + the signal; a process with copies first hands
// the signal to them and waits for their end. Not a std::exception, so nothing takes it for a failure.
struct Stopped {
    int signal;
};
// Throws Stopped once a stop signal has come.
void stopIfSignalled();

}  // namespace branching
