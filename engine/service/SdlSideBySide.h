#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// runSideBySide for work that calls SDL and SDL_image (decoding pictures). SDL sets up some of its
// process-wide state on first use, without a lock; set up by several threads at once it can come out
// wrong for the rest of the process (two decoders racing over SDL's CPU feature flags can drop SSE2
// from them, and with it every sound conversion SDL builds later: the music then fails to load). That
// state is set up here, on the calling thread, before the threads start; each thread frees SDL's
// per-thread error text at its end.
void runSdlSideBySide(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace engine
