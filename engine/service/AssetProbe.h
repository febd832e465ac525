#pragma once

#include <cstddef>
#include <future>
#include <span>
#include <string>
#include <vector>

#include "engine/service/RegularFile.h"

namespace engine {

// Whether the bytes of an asset are what the engine will load from them. Each gives the reason when
// they are not, empty when they are.

// One picture of pictureProblemsInBackground: both empty when it reads and decodes.
struct PictureProblem {
    std::string unread;     // FileUtils' line naming the file and why it cannot be read
    std::string undecoded;  // why its bytes do not decode
};
// Reads each picture (through FileUtils, by its rules) and decodes it whole on a thread of its own,
// one after another while the caller goes on (a truncated PNG fails here, not as a missing sprite
// later), each only once its header gives a size within kLargestPictureSide; the outcomes in the
// pictures' order. FileUtils only reads its asset root, so the root must not change until the
// future is ready.
std::future<std::vector<PictureProblem>> pictureProblemsInBackground(std::vector<std::string> pictures);
// Opens the font and draws a glyph of Korean text with it: a font cut short opens but draws nothing.
// Only the parts of the file that this needs are read.
std::string fontProblem(RegularFileHandle font);
// Sounds are decoded only once the sound device is open, so this checks the container's header:
// RIFF/WAVE, or MP3 (an ID3 tag or an MPEG audio frame), with data after it. It needs only the
// first kSoundProbeBytes of the file.
inline constexpr std::size_t kSoundProbeBytes = 128;
std::string soundProblem(std::span<const unsigned char> start);

}  // namespace engine
