/*
 * Builds the whole WAV image in memory, header first and samples after, and then writes it out in
 * one go. The put helpers append bytes one at a time, lowest first, so the layout doesn't depend
 * on the byte order of the machine.
 */
#include "tools/sound-synth/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace soundsynth {
namespace {

constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kPcmFormat = 1;

void putU32(std::vector<char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void putU16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
void putTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::string WavWriter::write(const std::filesystem::path& wavFile, const std::vector<float>& samples,
                             int sampleRate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    const std::uint16_t blockAlign = kChannels * kBitsPerSample / 8;
    std::vector<char> out;
    putTag(out, "RIFF");
    // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the fmt chunk, 8 for
    // the data chunk's header, then the samples.
    putU32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);
    putU16(out, kPcmFormat);
    putU16(out, kChannels);
    putU32(out, static_cast<std::uint32_t>(sampleRate));
    putU32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    putU16(out, blockAlign);
    putU16(out, kBitsPerSample);
    putTag(out, "data");
    putU32(out, dataBytes);
    for (float s : samples) {
        // Clamping comes before scaling so that a peak of 1.5 becomes 32767 instead of wrapping to
        // a negative value in the 16-bit cast.
        const long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        putU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    std::ofstream file(wavFile, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file.good()) return wavFile.string() + ": cannot write";
    return {};
}

}  // namespace soundsynth
