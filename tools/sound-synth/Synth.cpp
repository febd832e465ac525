/*
 * Renders a score to mono samples. Each note is added at its start step to one of two buses, the
 * lead or the rest, so that the echo touches the lead alone. The buses are then summed, low-pass
 * filtered, folded back onto the start for a loop, and scaled to a fixed peak. Both buses carry a
 * tail beyond the last step for notes and echoes that ring on. The oscillators, envelopes and
 * decays keep state and advance by one sample per call, so they must be run in order from a note's
 * first sample.
 */
#include "tools/sound-synth/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/sound-synth/Composer.h"

namespace soundsynth {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = Composer::kSampleRate;
constexpr double kTailSeconds = 2.5;  // longest ring-out of a note or its echo
constexpr float kEchoFeedback = 0.28f;
constexpr double kLowPassHz = 9000.0;  // takes the fizz off the pulse edges
constexpr float kPeak = 0.89f;         // about -1 dBFS

constexpr float kLeadLevel = 0.20f;
constexpr float kArpLevel = 0.06f;
constexpr float kBassLevel = 0.34f;
constexpr float kKickLevel = 0.55f;
constexpr float kSnareLevel = 0.26f;
constexpr float kHatLevel = 0.07f;

// MIDI 69 is 440 Hz, and 12 semitones double it: 81 gives 880 Hz.
double midiToHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Band-limited step correction for a naive pulse (polyBLEP).
double polyBlep(double t, double dt) {
    // t is the phase from 0 to 1 and dt its advance per sample; the correction is non-zero only
    // within one sample of the jump. At t = 0 it is -1, which puts a step from -1 to 1 at its
    // midpoint, 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// The wave rises at phase 0 and falls at duty, so the second correction is subtracted. shifted
// measures the phase from the falling edge and wraps to stay in 0..1.
double pulse(double phase, double dt, double duty) {
    double value = phase < duty ? 1.0 : -1.0;
    value += polyBlep(phase, dt);
    double shifted = phase - duty;
    if (shifted < 0) shifted += 1.0;
    value -= polyBlep(shifted, dt);
    return value;
}

// Runs from 1 at phase 0 to -1 at 0.5 and back. It has no jumps, so it needs no step correction.
double triangle(double phase) {
    return 4.0 * std::abs(phase - 0.5) - 1.0;
}

// Attack, then a decay towards the sustain level while the key is held, then a linear release.
// Runs sample by sample: the decay is one multiplication per sample.
class Envelope {
public:
    Envelope(double heldSeconds, double attack, double decay, double sustain, double release)
        : held_(heldSeconds),
          attack_(attack),
          sustain_(sustain),
          release_(release),
          decayFactor_(std::exp(-1.0 / (decay * kRate))) {}

    // Call it once per sample with rising t: the decay advances per call, not by t. level_ freezes
    // at release, so a note let go during its attack or decay fades from where it was, without a
    // jump.
    double next(double t) {
        if (t <= held_) {
            if (t < attack_) {
                level_ = t / attack_;
            } else {
                level_ = sustain_ + (1.0 - sustain_) * falling_;
                falling_ *= decayFactor_;
            }
            return level_;
        }
        return level_ * std::max(0.0, 1.0 - (t - held_) / release_);
    }

private:
    double held_, attack_, sustain_, release_, decayFactor_;
    double falling_ = 1.0;
    double level_ = 0.0;
};

// exp(-t / seconds) one sample at a time.
class Decay {
public:
    explicit Decay(double seconds) : factor_(std::exp(-1.0 / (seconds * kRate))) {}
    // The first call returns 1, before any decay.
    double next() {
        const double now = value_;
        value_ *= factor_;
        return now;
    }

private:
    double factor_;
    double value_ = 1.0;
};

// The 15-bit noise register of old sound chips; short mode sounds metallic.
class NoiseRegister {
public:
    explicit NoiseRegister(bool shortMode) : tap_(shortMode ? 6 : 1) {}
    double next() {
        // Xors bit 0 with the tapped bit and feeds the result in at the top. The register must
        // start non-zero, since from zero it would produce nothing but zeros.
        const std::uint16_t bit = ((state_ >> 0) ^ (state_ >> tap_)) & 1u;
        state_ = static_cast<std::uint16_t>((state_ >> 1) | (bit << 14));
        return (state_ & 1u) ? 1.0 : -1.0;
    }

private:
    std::uint16_t state_ = 1;
    int tap_;
};

// start is the sample position of the current note. render sets it before each note, and i counts
// from there.
struct Mixer {
    std::vector<float> lead, rest;
    std::size_t start = 0;
    void add(std::vector<float>& bus, std::size_t i, double value) {
        // Drops whatever would ring past the end of the tail.
        if (start + i < bus.size()) bus[start + i] += static_cast<float>(value);
    }
};

void renderTone(Mixer& mix, const Note& note, double heldSeconds, float level, double duty, bool isBass,
                bool isLead) {
    const double hz = midiToHz(note.midi);
    const double release = isBass ? 0.02 : 0.03;
    // Includes the release, so the envelope reaches zero before the note stops.
    const std::size_t samples = static_cast<std::size_t>((heldSeconds + release) * kRate) + 1;
    Envelope env = isBass ? Envelope(heldSeconds, 0.004, 0.25, 0.8, release)
                          : Envelope(heldSeconds, 0.004, 0.09, 0.65, release);
    double phase = 0.0;
    for (std::size_t i = 0; i < samples; ++i) {
        const double t = i / kRate;
        // A little vibrato once a lead note has been held a while.
        const double vibrato = isLead && t > 0.15 ? 1.0 + 0.004 * std::sin(2 * kPi * 5.5 * (t - 0.15)) : 1.0;
        // Vibrato changes the pitch from sample to sample; adding up the advance keeps the wave
        // continuous while it does.
        const double dt = hz * vibrato / kRate;
        const double wave = isBass ? triangle(phase) : pulse(phase, dt, duty);
        mix.add(isLead ? mix.lead : mix.rest, i, wave * env.next(t) * level * note.velocity);
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
    }
}

void renderKick(Mixer& mix, const Note& note) {
    const std::size_t samples = static_cast<std::size_t>(0.25 * kRate);
    double phase = 0.0;
    Decay sweep(0.03), fade(0.09);
    for (std::size_t i = 0; i < samples; ++i) {
        const double t = i / kRate;
        // Falls from 155 towards 45 Hz, most of it within the first tenth of a second.
        const double hz = 45.0 + 110.0 * sweep.next();
        const double body = std::sin(2 * kPi * phase) * fade.next();
        const double attack = std::min(1.0, t / 0.002);
        mix.add(mix.rest, i, body * attack * kKickLevel * note.velocity);
        phase += hz / kRate;
    }
}

void renderNoiseHit(Mixer& mix, const Note& note, bool isSnare) {
    NoiseRegister noise(!isSnare);
    const double decay = isSnare ? 0.07 : 0.018;
    const double length = isSnare ? 0.25 : 0.08;
    const int hold = isSnare ? 3 : 1;  // samples per noise step: lower for the snare's body
    const std::size_t samples = static_cast<std::size_t>(length * kRate);
    double value = 0.0, previous = 0.0, tonePhase = 0.0;
    Decay noiseFade(decay), toneFade(0.04);
    for (std::size_t i = 0; i < samples; ++i) {
        const double t = i / kRate;
        // Holding each noise value for three samples darkens the snare; the hats get a new one per
        // sample.
        if (i % hold == 0) value = noise.next();
        double sample = value;
        if (!isSnare) {  // hats: only the top of the noise
            sample = value - previous;
            previous = value;
        }
        const double attack = std::min(1.0, t / 0.001);
        double out = sample * noiseFade.next() * attack;
        if (isSnare) {
            // A short 190 Hz tone under the noise gives the snare its pitch.
            out += 0.6 * triangle(tonePhase) * toneFade.next() * attack;
            tonePhase += 190.0 / kRate;
            if (tonePhase >= 1.0) tonePhase -= 1.0;
        }
        mix.add(mix.rest, i, out * (isSnare ? kSnareLevel : kHatLevel) * note.velocity);
    }
}

// Works in place and forwards, so it reads samples that already hold an echo. The repeats
// therefore fade on their own: 0.28, then about 0.08, then 0.02.
void addEcho(std::vector<float>& bus, std::size_t delay) {
    for (std::size_t i = delay; i < bus.size(); ++i) bus[i] += kEchoFeedback * bus[i - delay];
}

void lowPass(std::vector<float>& samples) {
    const double a = 1.0 - std::exp(-2.0 * kPi * kLowPassHz / kRate);
    double state = 0.0;
    for (float& s : samples) {
        state += a * (s - state);
        s = static_cast<float>(state);
    }
}

void normalise(std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    // Silence has no peak to scale by; without this return the gain would divide by zero.
    if (peak <= 0.0f) return;
    const float gain = kPeak / peak;
    for (float& s : samples) s *= gain;
}

}  // namespace

std::vector<float> Synth::render(const Score& score) {
    // Steps are whole samples, so note starts stay on the grid without rounding drift over the
    // track.
    const std::size_t length = static_cast<std::size_t>(score.totalSteps) * score.samplesPerStep;
    const std::size_t tail = static_cast<std::size_t>(kTailSeconds * kRate);
    Mixer mix;
    mix.lead.assign(length + tail, 0.0f);
    mix.rest.assign(length + tail, 0.0f);
    const double stepSeconds = score.samplesPerStep / kRate;

    for (const Note& note : score.notes) {
        mix.start = static_cast<std::size_t>(note.startStep) * score.samplesPerStep;
        const double held = note.lengthSteps * stepSeconds * 0.85;  // a short gap keeps notes apart
        switch (note.voice) {
            case Voice::Lead:
                renderTone(mix, note, held, kLeadLevel, score.leadDuty, false, true);
                break;
            case Voice::Arp:
                // Arpeggio notes sound for 0.85 * 0.6, about half of their step, which keeps them
                // light.
                renderTone(mix, note, held * 0.6, kArpLevel, 0.125, false, false);
                break;
            case Voice::Bass:
                renderTone(mix, note, held, kBassLevel, 0.5, true, false);
                break;
            case Voice::Kick:
                renderKick(mix, note);
                break;
            case Voice::Snare:
                renderNoiseHit(mix, note, true);
                break;
            case Voice::Hat:
                renderNoiseHit(mix, note, false);
                break;
        }
    }
    addEcho(mix.lead, static_cast<std::size_t>(3) * score.samplesPerStep);  // a dotted eighth later

    std::vector<float> out(length + tail);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = mix.lead[i] + mix.rest[i];
    // Filtered while the tail is still attached, so a loop's fold carries the filtered ring-out
    // too.
    lowPass(out);
    if (score.loops) {
        // What rings past the loop's end sounds again at its start, exactly as when it wraps.
        for (std::size_t i = 0; i < tail; ++i) out[i] += out[length + i];
        // A loop ends exactly on its last step; a track that does not loop keeps the 2.5 seconds
        // of tail.
        out.resize(length);
    }
    // Comes last, because filtering and folding both change the peak.
    normalise(out);
    return out;
}

}  // namespace soundsynth
