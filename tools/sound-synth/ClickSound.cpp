/*
 * Synthesises the click in one pass: a sine falling from 1400 towards 700 Hz and a burst of noise
 * without its lows each decay exponentially, then share a short fade at both ends.
 */
#include "tools/sound-synth/ClickSound.h"

#include <cmath>
#include <cstdint>

namespace soundsynth {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBlipStartHz = 1400.0;
constexpr double kBlipEndHz = 700.0;
constexpr double kLevel = 0.7;

}  // namespace

std::vector<float> ClickSound::render(int sampleRate) {
    const std::size_t count = static_cast<std::size_t>(kSeconds * sampleRate);
    std::vector<float> samples(count);
    std::uint32_t noise = 0x1234567u;  // fixed seed: the same click every build
    double phase = 0.0, smoothed = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double hz = kBlipEndHz + (kBlipStartHz - kBlipEndHz) * std::exp(-t / 0.015);
        const double blip = std::sin(2 * kPi * phase) * std::exp(-t / 0.025);
        // Phase counts cycles and is accumulated because the pitch changes with each sample; sin(2
        // * pi * hz * t) would sweep wrongly.
        phase += hz / sampleRate;
        noise = noise * 1664525u + 1013904223u;
        // Takes the upper 24 bits, as the low bits of such a generator repeat quickly, and maps
        // them to -1 up to just below 1.
        const double white = static_cast<double>(noise >> 8) / double(1u << 24) * 2.0 - 1.0;
        smoothed += 0.35 * (white - smoothed);
        const double burst = (white - smoothed) * std::exp(-t / 0.03);
        const double attack = std::min(1.0, t / 0.0008);
        // Ends at silence: the last sample is zero.
        const double end = std::min(1.0, (kSeconds - t) / 0.01);
        samples[i] = static_cast<float>(kLevel * attack * end * (0.65 * blip + 0.5 * burst));
    }
    return samples;
}

}  // namespace soundsynth
