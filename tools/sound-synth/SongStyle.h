#pragma once

#include <array>
#include <cstdint>

namespace soundsynth {

enum class Mode { Major, Mixolydian, Dorian, Minor };

// What makes one track sound unlike the others: key, tempo, harmony, patterns and the melody's seed.
struct SongStyle {
    const char* name;  // file name without ".mp3"
    int tonicMidi;     // the key's tonic in the lead's octave (60 = middle C)
    Mode mode;
    int beatsPerMinute;
    std::array<int, 4> verseChords;  // scale degree (0 = tonic) of each bar's chord
    std::array<int, 4> bridgeChords;
    int bassPattern;  // index into the composer's bass patterns
    int drumPattern;  // index into the composer's drum patterns
    float leadDuty;   // pulse width of the lead voice (0.125, 0.25 or 0.5)
    std::uint32_t melodySeed;
    bool loops;  // a loop ends on a whole bar and wraps its tails to the start
};

}  // namespace soundsynth
