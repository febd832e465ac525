/*
 * Walks a frame's triangles from last to first over a bitmap of the output, whose set bits mark
 * pixels under opaque boxes drawn later. Each triangle is tested against the bitmap before its own
 * box is added. Tested boxes are rounded outwards and covering boxes inwards, so an edge that
 * falls inside a pixel leaves a triangle visible rather than hiding it. find() rebuilds bitmap,
 * flags and count on each call, and coversOutput() reads the bitmap it leaves behind.
 */
#include "engine/platform/HiddenTriangles.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/TiledBox.h"

namespace engine {

namespace {

// Float slack for positions that are whole pixels up to rounding (a transformed 1,000-pixel
// coordinate), far below a pixel.
constexpr float kSlack = 1e-3f;
constexpr int kBitsPerWord = 64;

std::uint64_t bitsFrom(int from, int to) {  // bits [from, to) of one word, 0 <= from < to <= 64
    // A full word is a case of its own because shifting a 64-bit value by 64 is undefined. From 2
    // to 5 gives 11111 without 00011, so 11100 in binary.
    const std::uint64_t high = to == kBitsPerWord ? ~0ull : (1ull << to) - 1;
    return high & ~((1ull << from) - 1);
}

}  // namespace

HiddenTriangles::Box HiddenTriangles::touched(const Vertex& a, const Vertex& b, const Vertex& c) const {
    const float minX = std::min({a.position.x, b.position.x, c.position.x});
    const float maxX = std::max({a.position.x, b.position.x, c.position.x});
    const float minY = std::min({a.position.y, b.position.y, c.position.y});
    const float maxY = std::max({a.position.y, b.position.y, c.position.y});
    // The slack only ever widens the box: a span from 10 to 20 gives floor(9.999) = 9 and
    // ceil(20.001) = 21, so pixels 9 to 20 are tested.
    const auto first = [](float low, int limit) {
        return std::clamp(static_cast<int>(std::floor(low - kSlack)), 0, limit);
    };
    const auto end = [](float high, int limit) {
        return std::clamp(static_cast<int>(std::ceil(high + kSlack)), 0, limit);
    };
    return {first(minX, width_), first(minY, height_), end(maxX, width_), end(maxY, height_)};
}

bool HiddenTriangles::covered(const Box& box) const {
    if (box.left >= box.right || box.top >= box.bottom) return true;  // nothing on the output
    // The right edge is exclusive, so the last word comes from right - 1. Columns 60 to 130 touch
    // words 0 to 2, with bits 60-63, all 64, and 0-1.
    const int firstWord = box.left / kBitsPerWord, lastWord = (box.right - 1) / kBitsPerWord;
    for (int y = box.top; y < box.bottom; ++y) {
        const std::uint64_t* row = covered_.data() + static_cast<std::size_t>(y) * wordsPerRow_;
        for (int word = firstWord; word <= lastWord; ++word) {
            const int from = word == firstWord ? box.left % kBitsPerWord : 0;
            const int to = word == lastWord ? (box.right - 1) % kBitsPerWord + 1 : kBitsPerWord;
            const std::uint64_t wanted = bitsFrom(from, to);
            if ((row[word] & wanted) != wanted) return false;
        }
    }
    return true;
}

void HiddenTriangles::cover(const Box& box) {
    if (box.left >= box.right || box.top >= box.bottom) return;
    const int firstWord = box.left / kBitsPerWord, lastWord = (box.right - 1) / kBitsPerWord;
    for (int y = box.top; y < box.bottom; ++y) {
        std::uint64_t* row = covered_.data() + static_cast<std::size_t>(y) * wordsPerRow_;
        for (int word = firstWord; word <= lastWord; ++word) {
            const int from = word == firstWord ? box.left % kBitsPerWord : 0;
            const int to = word == lastWord ? (box.right - 1) % kBitsPerWord + 1 : kBitsPerWord;
            row[word] |= bitsFrom(from, to);
        }
    }
}

bool HiddenTriangles::tileBox(const Vertex* vertices, const int* first, const int* second,
                              Box& inside) const {
    const Vec2 corners[6] = {vertices[first[0]].position,  vertices[first[1]].position,
                             vertices[first[2]].position,  vertices[second[0]].position,
                             vertices[second[1]].position, vertices[second[2]].position};
    Rect box;
    if (!trianglesTileBox(corners, box)) return false;
    // Here the slack forgives rounding only: an edge at 10.0004 still starts at pixel 10, while
    // one at 10.4 starts at 11, leaving out the partly covered pixel.
    const auto firstInside = [](float low, int limit) {
        return std::clamp(static_cast<int>(std::ceil(low - kSlack)), 0, limit);
    };
    const auto endInside = [](float high, int limit) {
        return std::clamp(static_cast<int>(std::floor(high + kSlack)), 0, limit);
    };
    inside = {firstInside(box.getMinX(), width_), firstInside(box.getMinY(), height_),
              endInside(box.getMaxX(), width_), endInside(box.getMaxY(), height_)};
    return true;
}

void HiddenTriangles::find(const Vertex* vertices, const int* indices,
                           const std::vector<std::uint8_t>& opaque, int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Rounded up so that a partial last word has room: 960 pixels take 15 words, 961 take 16.
    wordsPerRow_ = (width_ + kBitsPerWord - 1) / kBitsPerWord;
    covered_.assign(static_cast<std::size_t>(wordsPerRow_) * height_, 0);
    const int triangles = static_cast<int>(opaque.size());
    hidden_.assign(opaque.size(), 0);
    hiddenCount_ = 0;
    const auto test = [&](int t) {
        const int* corner = indices + 3 * t;
        const bool under = covered(touched(vertices[corner[0]], vertices[corner[1]], vertices[corner[2]]));
        hidden_[static_cast<std::size_t>(t)] = under ? 1 : 0;
        hiddenCount_ += under ? 1 : 0;
    };
    for (int t = triangles - 1; t >= 0; --t) {
        test(t);
        Box inside{};
        if (t > 0 && opaque[static_cast<std::size_t>(t)] && opaque[static_cast<std::size_t>(t - 1)] &&
            tileBox(vertices, indices + 3 * (t - 1), indices + 3 * t, inside)) {
            // Both halves are tested before the box hides anything, or each would hide the other.
            test(t - 1);
            cover(inside);
            // Skips the partner, which is already tested and counted. When no box is found, t - 1
            // stays free to pair with t - 2.
            --t;
        }
    }
}

bool HiddenTriangles::coversOutput() const {
    // The size checks matter because covered() answers true for an empty box.
    return width_ > 0 && height_ > 0 && covered({0, 0, width_, height_});
}

}  // namespace engine
