#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace soundsynth {

// Encodes mono samples (-1..1) as a constant-bit-rate MP3 with libmp3lame. The file starts with an
// Info frame giving the encoder's delay and padding so that decoders can play it gaplessly.
class Mp3Encoder {
public:
    static constexpr int kBitRate = 96;  // kbit/s, mono
    // Returns an error naming the file, or an empty text.
    static std::string write(const std::filesystem::path& mp3File, const std::vector<float>& samples,
                             int sampleRate);
};

}  // namespace soundsynth
