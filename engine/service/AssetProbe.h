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

// Decodes each whole picture on a thread of its own, one after another while the caller goes on (a
// truncated PNG fails here, not as a missing sprite later), each only once its header gives a size
// within kLargestPictureSide; the reasons in the pictures' order.
std::future<std::vector<std::string>> pictureProblemsInBackground(
    std::vector<std::vector<unsigned char>> pictures);
// Opens the font and draws a glyph of Korean text with it: a font cut short opens but draws nothing.
// Only the parts of the file that this needs are read.
std::string fontProblem(RegularFileHandle font);
// Sounds are decoded only once the sound device is open, so this checks the container's header:
// RIFF/WAVE, or MP3 (an ID3 tag or an MPEG audio frame), with data after it. It needs only the
// first kSoundProbeBytes of the file.
inline constexpr std::size_t kSoundProbeBytes = 128;
std::string soundProblem(std::span<const unsigned char> start);

}  // namespace engine
