#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Renderer.h"

namespace engine {

class OpacityMask;

// How one stretch of a draw call's triangles can be drawn without changing a pixel: without
// blending where every pixel it writes is opaque, with nearest sampling where each texel lands on
// exactly one pixel (scale 1, no rotation, whole-pixel position), where a linear filter gives the
// texel itself anyway.
struct DrawRun {
    int firstIndex = 0;  // into DrawRuns::indices
    int indexCount = 0;
    bool blended = false;  // some triangle has pixels that are not opaque
    bool linear = false;   // some triangle is scaled, rotated or off the pixel grid
    bool large = false;    // some triangle is worth a draw call of its own
};

// Splits a draw call into runs of triangles that share the cheapest state each of them allows.
// Triangles that are wholly transparent (alpha 0 at every corner) or have no area are left out: they
// change no pixel. Only a large triangle is worth a run of its own, so that a batch of small sprites
// stays one draw call, and a draw call splits into two runs at most.
class DrawRuns {
public:
    // Triangles too small to be worth a draw call of their own, in pixels of area.
    static constexpr float kMinSplitArea = 4096.0f;
    // At most this many runs a draw call: a cheap first stretch (a backdrop) and the rest.
    static constexpr std::size_t kMaxRuns = 2;

    // `vertices` in output pixels (y down); texCoord in 0 … 1 of a texture of `textureSize` pixels
    // (empty for an untextured draw); `opacity` the texture's mask (nullptr when untextured).
    // `indices` nullptr: the vertices are the triangles, three at a time.
    void split(const Vertex* vertices, int vertexCount, const int* indices, int indexCount, Size textureSize,
               const OpacityMask* opacity);

    const std::vector<DrawRun>& runs() const { return runs_; }
    const std::vector<int>& indices() const { return indices_; }
    // One flag a triangle of indices(): every pixel it writes is opaque.
    const std::vector<std::uint8_t>& opaque() const { return opaque_; }

private:
    struct Look {
        bool drawn = false;
        bool opaque = false;
        bool exact = false;
        bool large = false;
    };
    static Look look(const Vertex& a, const Vertex& b, const Vertex& c, Size textureSize,
                     const OpacityMask* opacity);
    void append(const int corner[3], const Look& look);

    std::vector<DrawRun> runs_;
    std::vector<int> indices_;
    std::vector<std::uint8_t> opaque_;
};

}  // namespace engine
