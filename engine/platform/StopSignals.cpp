#include "engine/platform/StopSignals.h"

#include <SDL2/SDL.h>

#include <csignal>

namespace engine {

namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void noteStopSignal(int signal) {
    received = signal;
}

}  // namespace

void installStopSignals() {
    // SDL would turn the signals into a quit event, which a run without a window never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int stopSignalReceived() {
    return received;
}

int exitStatusForSignal(int signal) {
    constexpr int kSignalStatusBase = 128;
    return kSignalStatusBase + signal;
}

}  // namespace engine
