/*
 * Takes a picture's width and height from the first bytes of a PNG without decoding it. Both sides
 * must be from 1 to kLargestPictureSide; otherwise error says why and the two sizes stay 0.
 */
#include "engine/service/PictureHeader.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace engine {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kWidthAt = 16;
constexpr std::size_t kHeightAt = 20;

// PNG stores numbers high byte first: 00 00 05 AA is 5 * 256 + 170 = 1450. The bytes are widened
// before the shift, since 0x80 << 24 would not fit in an int.
std::uint32_t bigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

}  // namespace

PictureHeader readPictureHeader(std::span<const unsigned char> start) {
    PictureHeader header;
    // The length is tested first: the comparison and the reads up to byte 23 rely on it.
    const bool png = start.size() >= kPictureHeaderBytes &&
                     std::equal(std::begin(kPngSignature), std::end(kPngSignature), start.begin());
    if (!png) {
        header.error = "not a PNG picture";
        return header;
    }
    const std::uint32_t width = bigEndian32(&start[kWidthAt]);
    const std::uint32_t height = bigEndian32(&start[kHeightAt]);
    if (width == 0 || height == 0) {
        header.error = "bad PNG header";
    } else if (width > kLargestPictureSide || height > kLargestPictureSide) {
        header.error = "its header claims " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels, more than the limit of " + std::to_string(kLargestPictureSide) + " a side";
    } else {
        header.width = static_cast<int>(width);
        header.height = static_cast<int>(height);
    }
    return header;
}

}  // namespace engine
