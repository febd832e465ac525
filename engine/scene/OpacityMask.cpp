/*
 * Boils an image's alpha down to two bit grids in one pass, then answers rectangle questions by
 * testing up to 64 pixels at a time. The constructor reads the pixels and keeps no pointer to
 * them. Both grids share one layout: each row starts on a new word, so pixel (x, y) is bit x % 64
 * of word y * wordsPerRow_ + x / 64. The queries clip their rectangle first and then pass it row
 * by row to the static helpers, which do no bounds checks of their own.
 */
#include "engine/scene/OpacityMask.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kBitsPerWord = 64;
constexpr unsigned char kOpaqueAlpha = 255;

// Bits [from, to) of a word, 0 <= from < to <= 64.
std::uint64_t bitRange(int from, int to) {
    // Shifting a 64-bit value by 64 is undefined, so a range that ends at the word's end needs its
    // own case. For (2, 5), upTo is 0b11111 and clearing the low two bits leaves 0b11100.
    const std::uint64_t upTo = to == kBitsPerWord ? ~std::uint64_t{0} : (std::uint64_t{1} << to) - 1;
    return upTo & ~((std::uint64_t{1} << from) - 1);
}
}  // namespace

OpacityMask::OpacityMask(const unsigned char* rgba, int width, int height)
    : width_(width), height_(height), wordsPerRow_((width + kBitsPerWord - 1) / kBitsPerWord) {
    opaque_.assign(static_cast<std::size_t>(wordsPerRow_) * height, 0);
    visible_.assign(opaque_.size(), 0);
    // Without pixels the grids keep their size but stay zero, so both queries answer false for any
    // rectangle.
    if (!rgba) return;
    for (int y = 0; y < height; ++y) {
        const std::size_t rowStart = static_cast<std::size_t>(y) * wordsPerRow_;
        const unsigned char* alpha = rgba + static_cast<std::size_t>(y) * width * 4 + 3;
        for (int x = 0; x < width; ++x, alpha += 4) {
            const std::uint64_t bit = std::uint64_t{1} << (x % kBitsPerWord);
            if (*alpha == kOpaqueAlpha) opaque_[rowStart + x / kBitsPerWord] |= bit;
            if (*alpha != 0) visible_[rowStart + x / kBitsPerWord] |= bit;
        }
    }
}

bool OpacityMask::allSet(const std::uint64_t* row, int from, int to) {
    for (int word = from / kBitsPerWord; word * kBitsPerWord < to; ++word) {
        // The range is cut to this word's share: [60, 70) tests bits 60 to 63 of word 0, then bits
        // 0 to 5 of word 1.
        const std::uint64_t wanted = bitRange(std::max(from - word * kBitsPerWord, 0),
                                              std::min(to - word * kBitsPerWord, kBitsPerWord));
        if ((row[word] & wanted) != wanted) return false;
    }
    return true;
}

bool OpacityMask::anySet(const std::uint64_t* row, int from, int to) {
    for (int word = from / kBitsPerWord; word * kBitsPerWord < to; ++word) {
        const std::uint64_t wanted = bitRange(std::max(from - word * kBitsPerWord, 0),
                                              std::min(to - word * kBitsPerWord, kBitsPerWord));
        if ((row[word] & wanted) != 0) return true;
    }
    return false;
}

bool OpacityMask::isOpaque(int left, int top, int right, int bottom) const {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    // An empty rectangle has no bit that could fail, so the loop below would call it opaque.
    if (left >= right || top >= bottom) return false;
    for (int y = top; y < bottom; ++y) {
        if (!allSet(&opaque_[static_cast<std::size_t>(y) * wordsPerRow_], left, right)) return false;
    }
    return true;
}

bool OpacityMask::anyVisible(int left, int top, int right, int bottom) const {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    // The test on left and right keeps an empty column range away from bitRange, which needs from
    // < to.
    for (int y = top; y < bottom && left < right; ++y) {
        if (anySet(&visible_[static_cast<std::size_t>(y) * wordsPerRow_], left, right)) return true;
    }
    return false;
}

}  // namespace engine
