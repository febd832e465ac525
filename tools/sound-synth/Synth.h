#pragma once

#include <vector>

#include "tools/sound-synth/Score.h"

namespace soundsynth {

// Plays a score on chip-style voices: pulse lead and arpeggio, triangle bass, noise drums.
class Synth {
public:
    // Mono samples in -1..1 at the composer's sample rate. A looping score gives exactly its whole
    // bars, with the tails of its last notes added to its start, so that it wraps without a seam.
    static std::vector<float> render(const Score& score);
};

}  // namespace soundsynth
