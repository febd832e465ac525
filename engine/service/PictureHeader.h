#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace engine {

// A picture's size as its PNG header gives it, read before anything is decoded: a header that
// claims a huge picture is refused before its pixels are asked for.
inline constexpr std::size_t kPictureHeaderBytes =
    24;  // the signature, the header chunk's length and type, width, height
// Well above the largest sheet (1450 × 1442) and what any render device takes: at most
// 4096 × 4096 × 4 bytes = 64 MiB of pixels.
inline constexpr int kLargestPictureSide = 4096;  // pixels

struct PictureHeader {
    int width = 0;
    int height = 0;
    std::string error;  // why the picture is refused, empty when it is not
};

// From the first kPictureHeaderBytes of the file (more are ignored).
PictureHeader readPictureHeader(std::span<const unsigned char> start);

}  // namespace engine
