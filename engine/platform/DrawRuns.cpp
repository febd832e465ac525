#include "engine/platform/DrawRuns.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/OpacityMask.h"

namespace engine {

namespace {

// Float slack when a mapping is checked against whole texels: far below what a texture filter
// resolves (1/256 of a texel), far above the rounding of 1,000-pixel coordinates.
constexpr float kExactTolerance = 1e-3f;
constexpr std::uint8_t kOpaqueAlpha = 255;

Vec2 texels(const Vertex& v, Size textureSize) {
    return {v.texCoord.x * textureSize.width, v.texCoord.y * textureSize.height};
}

bool near(float value, float wanted) {
    return std::fabs(value - wanted) < kExactTolerance;
}

bool nearWhole(float value) {
    return near(value, std::round(value));
}

// Texels map to pixels one to one (each axis kept or mirrored, no rotation, no scale) with texel
// centres on pixel centres.
bool mapsOneToOne(const Vertex& a, const Vertex& b, const Vertex& c, Size textureSize) {
    // Two edges give the linear map from pixel offsets to texel offsets. det is twice the signed
    // area, so triangles without area must be ruled out before this call.
    const Vec2 d1 = b.position - a.position, d2 = c.position - a.position;
    const Vec2 ta = texels(a, textureSize);
    const Vec2 e1 = texels(b, textureSize) - ta, e2 = texels(c, textureSize) - ta;
    const float det = d1.x * d2.y - d1.y * d2.x;
    const float xx = (e1.x * d2.y - e2.x * d1.y) / det, xy = (e2.x * d1.x - e1.x * d2.x) / det;
    const float yx = (e1.y * d2.y - e2.y * d1.y) / det, yy = (e2.y * d1.x - e1.y * d2.x) / det;
    if (!near(xy, 0.0f) || !near(yx, 0.0f) || !near(std::fabs(xx), 1.0f) || !near(std::fabs(yy), 1.0f)) {
        return false;
    }
    // The scale alone is not enough, the shift must be whole too: unmirrored, texel 10 at pixel 20
    // gives -10 and passes, while texel 10 at pixel 20.5 gives -10.5 and fails.
    return nearWhole(ta.x - std::round(xx) * a.position.x) && nearWhole(ta.y - std::round(yy) * a.position.y);
}

// The texels the triangle's pixels sample: those whose centres it covers when each texel lands on
// one pixel, and one more on every side where a linear filter reaches its neighbours.
bool samplesOpaqueTexels(const Vertex& a, const Vertex& b, const Vertex& c, Size textureSize, bool exact,
                         const OpacityMask& opacity) {
    // The bounding box stands in for the triangle, so a clear texel in the box but outside the
    // triangle also makes the answer false. That costs a blend, never a wrong pixel.
    const Vec2 ta = texels(a, textureSize), tb = texels(b, textureSize), tc = texels(c, textureSize);
    const float minX = std::min({ta.x, tb.x, tc.x}), maxX = std::max({ta.x, tb.x, tc.x});
    const float minY = std::min({ta.y, tb.y, tc.y}), maxY = std::max({ta.y, tb.y, tc.y});
    const float reach = exact ? 0.0f : 1.0f;
    // Texel centres lie at n + 0.5. For a span of 2 to 5, an exact mapping gives first 2 and end 5
    // (texels 2 to 4); with a reach of 1 it gives 1 and 6.
    const auto first = [&](float low) { return static_cast<int>(std::ceil(low - 0.5f - reach)); };
    const auto end = [&](float high) { return static_cast<int>(std::floor(high - 0.5f + reach)) + 1; };
    return opacity.isOpaque(first(minX), first(minY), end(maxX), end(maxY));
}

float area(const Vertex& a, const Vertex& b, const Vertex& c) {
    const Vec2 d1 = b.position - a.position, d2 = c.position - a.position;
    return std::fabs(d1.x * d2.y - d1.y * d2.x) / 2.0f;
}

}  // namespace

DrawRuns::Look DrawRuns::look(const Vertex& a, const Vertex& b, const Vertex& c, Size textureSize,
                              const OpacityMask* opacity) {
    Look look;
    const float pixels = area(a, b, c);
    look.drawn = pixels > 0.0f && (a.color.a != 0 || b.color.a != 0 || c.color.a != 0);
    // Leaving here also keeps a zero area from reaching the division by det in mapsOneToOne.
    if (!look.drawn) return look;
    look.large = pixels >= kMinSplitArea;
    const bool textured = opacity != nullptr;
    look.exact = !textured || mapsOneToOne(a, b, c, textureSize);
    const bool solid = a.color.a == kOpaqueAlpha && b.color.a == kOpaqueAlpha && c.color.a == kOpaqueAlpha;
    look.opaque = solid && (!textured || samplesOpaqueTexels(a, b, c, textureSize, look.exact, *opacity));
    return look;
}

// A run's state is what its triangles need together. A triangle joins the last run unless that
// would make a large triangle (its own or one already in the run) costlier to draw.
void DrawRuns::append(const int corner[3], const Look& look) {
    const bool wantsBlend = !look.opaque, wantsLinear = !look.exact;
    bool startsRun = runs_.empty();
    if (!startsRun && runs_.size() < kMaxRuns) {
        const DrawRun& run = runs_.back();
        const bool raisesRun = (wantsBlend && !run.blended) || (wantsLinear && !run.linear);
        const bool cheaperAlone = (!wantsBlend && run.blended) || (!wantsLinear && run.linear);
        startsRun = (raisesRun && run.large) || (cheaperAlone && look.large);
    }
    if (startsRun) {
        DrawRun run;
        run.firstIndex = static_cast<int>(indices_.size());
        runs_.push_back(run);
    }
    indices_.insert(indices_.end(), corner, corner + 3);
    opaque_.push_back(look.opaque ? 1 : 0);
    DrawRun& run = runs_.back();
    run.indexCount += 3;
    run.blended = run.blended || wantsBlend;
    run.linear = run.linear || wantsLinear;
    run.large = run.large || look.large;
}

void DrawRuns::split(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                     Size textureSize, const OpacityMask* opacity) {
    runs_.clear();
    indices_.clear();
    opaque_.clear();
    const int count = indices ? indexCount : vertexCount;
    for (int i = 0; i + 2 < count; i += 3) {
        const int corner[3] = {indices ? indices[i] : i, indices ? indices[i + 1] : i + 1,
                               indices ? indices[i + 2] : i + 2};
        const Look triangle =
            look(vertices[corner[0]], vertices[corner[1]], vertices[corner[2]], textureSize, opacity);
        if (triangle.drawn) append(corner, triangle);
    }
}

}  // namespace engine
