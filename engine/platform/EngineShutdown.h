#pragma once

namespace engine {

// Takes the engine down in the order its parts depend on each other: the Director ends (the
// running scene goes, every handler is dropped), then the sheets, the textures, the audio device,
// what is still pooled, and last the view.
void shutdownEngine();

}  // namespace engine
