#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// SDL sets up some of its process-wide state on first use, without a lock; set up by several threads
// at once it can come out wrong for the rest of the process (two decoders racing over SDL's CPU feature
// flags can drop SSE2 from them, and with it every sound conversion SDL builds later: the music then
// fails to load). This sets that state up on the calling thread: call it before starting any thread
// that decodes pictures.
void prepareSdlForThreads();

// runSideBySide for work that calls SDL and SDL_image (decoding pictures): SDL prepared first, and
// each thread frees SDL's per-thread error text at its end.
void runSdlSideBySide(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace engine
