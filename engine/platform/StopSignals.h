#pragma once

namespace engine {

// SIGTERM and SIGINT ask the program to end. The handler only notes the signal; the Director's
// loops end at the next frame boundary, so a save in progress completes, and the program exits with
// 128 + the signal (143, 130). A second signal of the same kind ends the process at once.
void installStopSignals();
// The signal that asked to stop, or 0.
int stopSignalReceived();
// 143 for SIGTERM, 130 for SIGINT, as shells report a process ended by the signal.
int exitStatusForSignal(int signal);

}  // namespace engine
