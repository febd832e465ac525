#pragma once

#include <span>
#include <string>
#include <vector>

namespace engine {

// Whether the bytes of an asset are what the engine will load from them. Each gives the reason when
// they are not, empty when they are.

// Decodes each whole picture, side by side (a truncated PNG fails here, not as a missing sprite later);
// the reasons in the pictures' order.
std::vector<std::string> pictureProblems(const std::vector<std::vector<unsigned char>>& pictures);
// Opens the font.
std::string fontProblem(std::span<const unsigned char> bytes);
// Sounds are decoded only once the sound device is open, so this checks the container's header:
// RIFF/WAVE, or MP3 (an ID3 tag or an MPEG audio frame), with data after it.
std::string soundProblem(std::span<const unsigned char> bytes);

}  // namespace engine
