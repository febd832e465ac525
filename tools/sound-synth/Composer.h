#pragma once

#include "tools/sound-synth/Score.h"
#include "tools/sound-synth/SongStyle.h"

namespace soundsynth {

// Writes a whole track as notes: an intro, verses and bridges of eight bars over the style's chords,
// a break, and (for tracks that do not loop) a closing chord. Same style, same notes.
class Composer {
public:
    static constexpr int kSampleRate = 44100;  // Hz
    static constexpr int kStepsPerBar = 16;

    static Score compose(const SongStyle& style);
};

}  // namespace soundsynth
