#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace soundsynth {

// Writes mono samples (-1..1) as a 16-bit PCM WAV file.
class WavWriter {
public:
    // Returns an error naming the file, or an empty text.
    static std::string write(const std::filesystem::path& wavFile, const std::vector<float>& samples,
                             int sampleRate);
};

}  // namespace soundsynth
