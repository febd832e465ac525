#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Renderer.h"

namespace engine {

// Which triangles of a frame no pixel of the output shows: walking the frame from its last triangle
// to its first, a triangle whose every pixel lies under opaque rectangles drawn after it is hidden.
// The opaque rectangles are pairs of consecutive opaque triangles that tile an axis-aligned box
// (sprites, colour layers); they hide only the pixels wholly inside them, so that no rule for the
// pixels on an edge can make a hidden triangle show. Positions in output pixels, y down.
class HiddenTriangles {
public:
    // `indices` three a triangle in draw order, `opaque` one flag a triangle (every pixel it writes
    // is opaque); the output is [0, width) × [0, height).
    void find(const Vertex* vertices, const int* indices, const std::vector<std::uint8_t>& opaque, int width,
              int height);

    bool hidden(int triangle) const { return hidden_[static_cast<std::size_t>(triangle)] != 0; }
    int hiddenCount() const { return hiddenCount_; }
    // Every pixel of the output lies under an opaque rectangle: what was there before cannot show.
    bool coversOutput() const;

private:
    struct Box {
        int left, top, right, bottom;  // pixels [left, right) × [top, bottom)
    };
    // The pixels the triangle may write, clipped to the output.
    Box touched(const Vertex& a, const Vertex& b, const Vertex& c) const;
    bool covered(const Box& box) const;
    void cover(const Box& box);
    // Whether the two triangles tile an axis-aligned box; `inside` is the pixels wholly in it.
    bool tileBox(const Vertex* vertices, const int* first, const int* second, Box& inside) const;

    int width_ = 0;
    int height_ = 0;
    int wordsPerRow_ = 0;
    std::vector<std::uint64_t> covered_;  // one bit a pixel, rows top to bottom
    std::vector<std::uint8_t> hidden_;
    int hiddenCount_ = 0;
};

}  // namespace engine
