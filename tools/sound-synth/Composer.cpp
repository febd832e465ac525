/*
 * Turns a style into a score in two stages. The seed first yields two motifs of two bars, one for
 * verses and one for bridges; compose then walks a fixed form bar by bar and appends notes through
 * a TrackWriter. Random draws happen only while the motifs are made, so adding, removing or
 * reordering one changes the tunes. Melody and chords stay in scale degrees until TrackWriter
 * converts them to MIDI pitches. Notes are stored in writing order, not by time: a section's
 * melody comes before its accompaniment.
 */
#include "tools/sound-synth/Composer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace soundsynth {
namespace {

constexpr int kDegreesPerOctave = 7;
// The range in which makeMotif picks notes, before any lift. With tonic 60 in major, -1 is MIDI 59
// and 10 is MIDI 77. Moving a motif to other chords can carry it outside this range.
constexpr int kLowestLeadDegree = -1;
constexpr int kHighestLeadDegree = 10;
constexpr int kBridgeLift = 2;  // degrees: the bridge sings a little higher than the verse

// Per bar, 16 steps: 'x' starts a note, '-' holds it, '.' is a rest.
constexpr std::array<std::string_view, 8> kLeadRhythms = {
    "x-x-x.x-x-x.x---", "x.xxx.x.x-x-x---", "x-.xx-x-x.x.x-x-", "x---x-x-x-xxx---",
    "x.x.x-x-x---x.x.", "xx.x.x.xx-x-x---", "x-x-x-x-x---x-x-", "x-xxx-x.x-x-x.x.",
};
// 'R' root, '3' third, '5' fifth, 'O' octave of the bar's chord; '-' holds, '.' rests.
constexpr std::array<std::string_view, 5> kBassPatterns = {
    "R-.RO-.RR-.RO-5-", "R---5---O---5---", "R-R-5-R-O-R-5-3-", "R--R--R-R--R--5-", "ROR.ROR.5O5.ROR.",
};
// Each string needs 16 characters, because drums() indexes it once per step of the bar.
struct DrumPattern {
    std::string_view kick, snare, hat;
};
constexpr std::array<DrumPattern, 5> kDrumPatterns = {{
    {"x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x."},
    {"x...x...x...x...", "....x.......x...", "..x...x...x...x."},
    {"x..x..x...x..x..", "....x.......x...", "xxxxxxxxxxxxxxxx"},
    {"x.x.....x.x.....", "....x..x....x...", "x.x.x.x.x.x.x.xx"},
    {"x.....x...x.....", "....x.......x.x.", "x.xxx.xxx.xxx.xx"},
}};
constexpr std::string_view kSnareFill = "....x...x.x.xxxx";
// Root, third, fifth and octave, up and down. Eight entries make the shape run twice per bar.
constexpr std::array<int, 8> kArpShape = {0, 2, 4, 7, 4, 2, 4, 7};  // degrees above the chord root

enum class Part { Intro, Verse, LivelyVerse, Bridge, Break, Ending };
struct Section {
    Part part;
    int bars;
};
// Verses and bridges must stay eight bars long, because writeMelody fills exactly that many. The
// sum is 56 bars, or 896 steps, before any ending.
constexpr std::array<Section, 8> kForm = {{
    {Part::Intro, 4},
    {Part::Verse, 8},
    {Part::LivelyVerse, 8},
    {Part::Bridge, 8},
    {Part::Verse, 8},
    {Part::Break, 4},
    {Part::Bridge, 8},
    {Part::LivelyVerse, 8},
}};
constexpr Section kEnding = {Part::Ending, 2};

// Semitones above the tonic. The index must be 0 to 6; degreeToMidi guarantees this by taking
// whole octaves out first.
int scaleStep(Mode mode, int index) {
    static constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
    static constexpr std::array<int, 7> kMixolydian = {0, 2, 4, 5, 7, 9, 10};
    static constexpr std::array<int, 7> kDorian = {0, 2, 3, 5, 7, 9, 10};
    static constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};
    switch (mode) {
        case Mode::Mixolydian:
            return kMixolydian[index];
        case Mode::Dorian:
            return kDorian[index];
        case Mode::Minor:
            return kMinor[index];
        case Mode::Major:
            break;
    }
    return kMajor[index];
}

// Rounds down where C++ division rounds towards zero, for positive b. Degree -1 gives -((1 + 6) /
// 7) = -1, so the remainder is 6, a valid scale index; plain division would give octave 0 and
// index -1.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Example in major with base 60: degree 9 is octave 1 and scale step 2, so 60 + 12 + 4 = 76.
int degreeToMidi(const SongStyle& style, int baseMidi, int degree) {
    const int octave = floorDiv(degree, kDegreesPerOctave);
    return baseMidi + 12 * octave + scaleStep(style.mode, degree - kDegreesPerOctave * octave);
}

// xorshift32: the same seed gives the same tune on every machine.
class Dice {
public:
    // A zero state would stay zero through the shifts and xors, so seed 0 is replaced by a fixed
    // constant.
    explicit Dice(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Gives 0 to n - 1; n must be above zero.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::uint32_t state_;
};

struct MotifNote {
    int step;    // within the two bars
    int length;  // steps
    int degree;  // scale degree relative to the key
};
using Motif = std::vector<MotifNote>;

// Picks the nearest tone of the chord within low..high, or with 30 percent chance the second
// nearest, so that beats do not keep landing on the same note. Candidates rise in pitch and
// comparisons are strict, so the lower one wins a tie. For chord 3 and from 4, degrees 3 and 5 are
// equally near: 3 is returned 70 percent of the time, 5 otherwise.
int nearestChordTone(int chordRoot, int from, Dice& dice, int low, int high) {
    // 1000 marks an empty slot and lies far outside the range of real degrees.
    std::array<int, 2> best = {1000, 1000};  // nearest and second nearest
    for (int octave = -2; octave <= 2; ++octave) {
        for (int tone : {0, 2, 4}) {
            const int degree = chordRoot + tone + kDegreesPerOctave * octave;
            if (degree < low || degree > high) continue;
            if (std::abs(degree - from) < std::abs(best[0] - from)) {
                best[1] = best[0];
                best[0] = degree;
            } else if (std::abs(degree - from) < std::abs(best[1] - from)) {
                best[1] = degree;
            }
        }
    }
    return (best[1] != 1000 && dice.chance(30)) ? best[1] : best[0];
}

// Moves one degree in four cases of seven, two degrees in two, and repeats the note in one. A move
// past a limit is mirrored back inside: from 10 with high 10, a move of +2 gives 12 and becomes 8.
int wanderStep(int from, Dice& dice, int low, int high) {
    static constexpr std::array<int, 7> kMoves = {-1, 1, -1, 1, -2, 2, 0};
    int degree = from + kMoves[static_cast<std::size_t>(dice.below(static_cast<int>(kMoves.size())))];
    if (degree < low) degree = low + (low - degree);
    if (degree > high) degree = high - (degree - high);
    return degree;
}

// Two bars of melody over two chords: chord tones on the beats, steps in between.
Motif makeMotif(std::array<int, 2> chords, Dice& dice, int lift) {
    // Each rhythm starts with 'x', so the motif is never empty and opens on a chord tone.
    // writeMelody relies on this when it reads motif.front().
    Motif motif;
    const int low = kLowestLeadDegree + lift, high = kHighestLeadDegree + lift;
    // Begins the search at the fifth of the first chord, one degree higher for the bridge.
    int previous = chords[0] + 4 + lift / 2;
    for (int bar = 0; bar < 2; ++bar) {
        const std::string_view rhythm =
            kLeadRhythms[static_cast<std::size_t>(dice.below(kLeadRhythms.size()))];
        for (int step = 0; step < Composer::kStepsPerBar; ++step) {
            if (rhythm[step] != 'x') continue;
            // Counts the holds after the 'x', so "x---" lasts 4 steps. Notes end at the bar line
            // at the latest, because the next bar draws its own rhythm.
            int length = 1;
            while (step + length < Composer::kStepsPerBar && rhythm[step + length] == '-') ++length;
            const bool onBeat = step % 4 == 0;
            const int degree = onBeat ? nearestChordTone(chords[bar], previous, dice, low, high)
                                      : wanderStep(previous, dice, low, high);
            motif.push_back({bar * Composer::kStepsPerBar + step, length, degree});
            previous = degree;
        }
    }
    return motif;
}

// Rounds to a multiple of 7, the tonic of some octave: degree 3 gives 0, degrees 4 and 10 give 7.
int tonicNear(int degree) {
    return kDegreesPerOctave * static_cast<int>(std::lround(degree / double(kDegreesPerOctave)));
}

// Appends notes to the score and turns degrees into pitches, each voice in its own octave. It
// keeps references, so the style and the score must outlive it.
class TrackWriter {
public:
    TrackWriter(const SongStyle& style, Score& score) : style_(style), score_(score) {}

    void lead(int step, int length, int degree, float velocity) {
        score_.notes.push_back(
            {Voice::Lead, step, length, degreeToMidi(style_, style_.tonicMidi, degree), velocity});
    }
    // Sixteen one-step notes an octave below the lead, louder on the four beats.
    void arp(int barStart, int chordRoot) {
        for (int s = 0; s < Composer::kStepsPerBar; ++s) {
            const int degree = chordRoot + kArpShape[static_cast<std::size_t>(s % kArpShape.size())];
            score_.notes.push_back({Voice::Arp, barStart + s, 1,
                                    degreeToMidi(style_, style_.tonicMidi - 12, degree),
                                    s % 4 ? 0.6f : 0.8f});
        }
    }
    void bass(int barStart, int chordRoot, std::string_view pattern) {
        for (int s = 0; s < Composer::kStepsPerBar; ++s) {
            int offset = 0;
            switch (pattern[s]) {
                case 'R':
                    offset = 0;
                    break;
                case '3':
                    offset = 2;
                    break;
                case '5':
                    offset = 4;
                    break;
                case 'O':
                    offset = 7;
                    break;
                default:
                    // Continues the for loop, not the switch: holds and rests start no note, and
                    // the holds are counted from their note below.
                    continue;
            }
            int length = 1;
            while (s + length < Composer::kStepsPerBar && pattern[s + length] == '-') ++length;
            score_.notes.push_back({Voice::Bass, barStart + s, length,
                                    degreeToMidi(style_, style_.tonicMidi - 24, chordRoot + offset),
                                    s % 4 ? 0.75f : 0.95f});
        }
    }
    // A crescendo replaces the beat accents by a steady rise from 0.55 at step 0 to about 0.97 at
    // step 15, scaled by velocity.
    void drums(int barStart, Voice voice, std::string_view pattern, float velocity, bool crescendo = false) {
        for (int s = 0; s < Composer::kStepsPerBar; ++s) {
            if (pattern[s] != 'x') continue;
            const float accent = (s % 4 == 0) ? 1.0f : (s % 2 == 0 ? 0.8f : 0.6f);
            const float swell = crescendo ? 0.55f + 0.45f * s / Composer::kStepsPerBar : accent;
            score_.notes.push_back({voice, barStart + s, 1, 0, velocity * swell});
        }
    }

private:
    const SongStyle& style_;
    Score& score_;
};

// Fills eight bars from the two-bar motif. lastSectionOfLoop leaves out the pickup, because the
// loop returns to an intro without melody.
void writeMelody(TrackWriter& writer, const Motif& motif, const std::array<int, 4>& chords, int start,
                 bool lastSectionOfLoop) {
    const int bar = Composer::kStepsPerBar;
    // The distance in degrees from the first chord to the third, so the moved motif stays in key.
    // Chords {0, 4, 5, 3} give 5: degree 4, the fifth of chord 0, becomes 9, the fifth of chord 5.
    const int shift = chords[2] - chords[0];
    // Copies the notes that start in firstStep..lastStep - 1. Since motif notes do not cross a bar
    // line, cutting at a bar never splits one.
    auto play = [&](int at, int transpose, int firstStep, int lastStep) {
        for (const MotifNote& n : motif) {
            if (n.step < firstStep || n.step >= lastStep) continue;
            const float velocity = n.step % 4 == 0 ? 0.95f : 0.8f;
            writer.lead(at + n.step - firstStep, n.length, n.degree + transpose, velocity);
        }
    };
    play(start, 0, 0, 2 * bar);                // bars 1-2: the motif
    play(start + 2 * bar, shift, 0, 2 * bar);  // bars 3-4: the motif moved to the next chords
    play(start + 4 * bar, 0, 0, 2 * bar);      // bars 5-6: the motif again
    play(start + 6 * bar, shift, 0, bar);      // bar 7: the start of the motif, moved
    // Bar 8: come home to the tonic and hold it; a pickup leads into what follows.
    const int home = tonicNear(motif.front().degree);
    writer.lead(start + 7 * bar, 2, home + 2, 0.9f);
    // Starts after the two-step third above it. In a loop's last section it holds to step 11 and
    // the rest of the bar is silent; otherwise it ends after step 9, leaving two steps of rest
    // before the pickup at 12.
    writer.lead(start + 7 * bar + 2, lastSectionOfLoop ? 10 : 8, home, 1.0f);
    if (!lastSectionOfLoop) {
        writer.lead(start + 7 * bar + 12, 2, home + 2, 0.75f);
        writer.lead(start + 7 * bar + 14, 2, home + 4, 0.8f);
    }
}

}  // namespace

Score Composer::compose(const SongStyle& style) {
    Score score;
    score.loops = style.loops;
    score.leadDuty = style.leadDuty;
    // Four steps per beat: 140 beats per minute give 44100 * 60 / 560 = 4725 samples. Rounding to
    // whole samples keeps the steps equally long, at the cost of a tiny change in tempo.
    score.samplesPerStep = static_cast<int>(std::lround(kSampleRate * 60.0 / (style.beatsPerMinute * 4.0)));

    Dice dice(style.melodySeed);
    // The verse motif draws first from the shared dice; swapping these two lines would change both
    // tunes.
    const Motif verseMotif = makeMotif({style.verseChords[0], style.verseChords[1]}, dice, 0);
    const Motif bridgeMotif = makeMotif({style.bridgeChords[0], style.bridgeChords[1]}, dice, kBridgeLift);
    // The remainder wraps an index past the end of the table round to its start.
    const std::string_view bassPattern =
        kBassPatterns[static_cast<std::size_t>(style.bassPattern) % kBassPatterns.size()];
    const DrumPattern& drums =
        kDrumPatterns[static_cast<std::size_t>(style.drumPattern) % kDrumPatterns.size()];

    std::vector<Section> form(kForm.begin(), kForm.end());
    if (!style.loops) form.push_back(kEnding);

    TrackWriter writer(style, score);
    int barIndex = 0;
    for (std::size_t si = 0; si < form.size(); ++si) {
        const Section& section = form[si];
        const bool bridge = section.part == Part::Bridge;
        const auto& chords = bridge ? style.bridgeChords : style.verseChords;
        // Taken before the bar loop below advances barIndex.
        const int sectionStart = barIndex * kStepsPerBar;
        if (section.part == Part::Verse || section.part == Part::LivelyVerse || bridge) {
            writeMelody(writer, bridge ? bridgeMotif : verseMotif, chords, sectionStart,
                        style.loops && si + 1 == form.size());
        }
        for (int b = 0; b < section.bars; ++b, ++barIndex) {
            const int barStart = barIndex * kStepsPerBar;
            // The four chords repeat, so an eight-bar section plays them twice. The ending stays
            // on the tonic.
            const int chord = section.part == Part::Ending ? 0 : chords[static_cast<std::size_t>(b % 4)];
            const bool lastBar = b + 1 == section.bars;
            switch (section.part) {
                case Part::Ending:
                    // The second bar gets no notes but still counts in totalSteps, leaving room
                    // for the final chord to fade.
                    if (b == 0) {
                        writer.lead(barStart, 12, 0, 1.0f);
                        writer.bass(barStart, 0, "R-----------....");
                        writer.drums(barStart, Voice::Kick, "x...............", 1.0f);
                        writer.drums(barStart, Voice::Snare, "x...............", 1.0f);
                    }
                    break;
                case Part::Intro:
                    writer.bass(barStart, chord, bassPattern);
                    writer.drums(barStart, Voice::Kick, drums.kick, 1.0f);
                    writer.drums(barStart, Voice::Hat, drums.hat, 1.0f);
                    // The intro builds up: bass, kick and hat first, the arpeggio from the third
                    // bar, the snare fill in the last.
                    if (b >= 2) writer.arp(barStart, chord);
                    if (lastBar) writer.drums(barStart, Voice::Snare, kSnareFill, 1.0f, true);
                    break;
                case Part::Break:
                    writer.bass(barStart, chord, bassPattern);
                    writer.arp(barStart, chord);
                    writer.drums(barStart, Voice::Kick, "x.......x.......", 0.9f);
                    writer.drums(barStart, Voice::Hat, drums.hat, 1.0f);
                    if (lastBar) writer.drums(barStart, Voice::Snare, kSnareFill, 1.0f, true);
                    break;
                case Part::Verse:
                case Part::LivelyVerse:
                case Part::Bridge:
                    writer.bass(barStart, chord, bassPattern);
                    if (section.part != Part::Verse) writer.arp(barStart, chord);
                    writer.drums(barStart, Voice::Kick, drums.kick, 1.0f);
                    writer.drums(barStart, Voice::Hat, drums.hat, 1.0f);
                    // The fill replaces the regular snare in a section's last bar and swells into
                    // the next section.
                    writer.drums(barStart, Voice::Snare, lastBar ? kSnareFill : drums.snare, 1.0f, lastBar);
                    break;
            }
        }
    }
    score.totalSteps = barIndex * kStepsPerBar;
    return score;
}

}  // namespace soundsynth
