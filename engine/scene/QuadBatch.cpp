/*
 * Turns textured rectangles into corner vertices and triangle indices for the renderer. Quads pile
 * up in two parallel arrays through add, and draw hands over both at once; drawQuad skips the
 * arrays and sends corners that the caller filled with makeQuad. The texture is named only at draw
 * time, so all quads added since the last clear must have been measured on that one texture.
 * Drawing leaves the arrays as they are, so a caller that rebuilds its quads has to clear first.
 */
#include "engine/scene/QuadBatch.h"

#include <utility>

namespace engine {

namespace {

// Two triangles over the corners bottom left, bottom right, top left, top right.
constexpr int kQuadIndices[QuadBatch::kIndicesPerQuad] = {0, 1, 2, 2, 1, 3};

}  // namespace

void QuadBatch::makeQuad(Vertex corners[kVerticesPerQuad], const Rect& nodeRect, const Rect& textureRect,
                         Size textureSize, bool mirrorX, Color4B color, const AffineTransform& nodeToWorld) {
    // A texture without width or height gives coordinates of 0 instead of a division by zero.
    float invW = textureSize.width > 0 ? 1.0f / textureSize.width : 0.0f;
    float invH = textureSize.height > 0 ? 1.0f / textureSize.height : 0.0f;
    float uLeft = textureRect.getMinX() * invW;
    float uRight = textureRect.getMaxX() * invW;
    // Only the texture coordinates swap sides; the corners stay in place, so the triangles keep
    // their winding.
    if (mirrorX) std::swap(uLeft, uRight);
    // Texture rows run top to bottom, node y runs bottom to top.
    float vTop = textureRect.getMinY() * invH;
    float vBottom = textureRect.getMaxY() * invH;

    const Vec2 positions[kVerticesPerQuad] = {
        {nodeRect.getMinX(), nodeRect.getMinY()},
        {nodeRect.getMaxX(), nodeRect.getMinY()},
        {nodeRect.getMinX(), nodeRect.getMaxY()},
        {nodeRect.getMaxX(), nodeRect.getMaxY()},
    };
    // Same corner order as the positions. The bottom corners take vBottom, the larger v, because v
    // grows downwards.
    const Vec2 texCoords[kVerticesPerQuad] = {
        {uLeft, vBottom}, {uRight, vBottom}, {uLeft, vTop}, {uRight, vTop}};
    for (int i = 0; i < kVerticesPerQuad; ++i) {
        corners[i] = Vertex{nodeToWorld.apply(positions[i]), color, texCoords[i]};
    }
}

// Both sides of `textureRect` must be above zero, since the scales divide by them. Take a node
// rectangle (0, 0, 100, 50) showing (10, 20, 100, 50): the part (10, 20, 30, 10) lands at x 0, y
// 40, size 30 × 10. Mirrored, it is measured from the right edge instead, 110 - 40, and lands at x
// 70.
Rect QuadBatch::partInNode(const Rect& nodeRect, const Rect& textureRect, const Rect& part, bool mirrorX) {
    const float scaleX = nodeRect.size.width / textureRect.size.width;
    const float scaleY = nodeRect.size.height / textureRect.size.height;
    const float fromLeft =
        (mirrorX ? textureRect.getMaxX() - part.getMaxX() : part.getMinX() - textureRect.getMinX());
    // Texture rows run down, node y runs up: the part's top row is its highest node y.
    const float fromTop = part.getMinY() - textureRect.getMinY();
    return Rect(nodeRect.getMinX() + fromLeft * scaleX,
                nodeRect.getMaxY() - (fromTop + part.size.height) * scaleY, part.size.width * scaleX,
                part.size.height * scaleY);
}

void QuadBatch::drawQuad(Renderer& renderer, Texture2D* texture, const Vertex corners[kVerticesPerQuad]) {
    renderer.drawTriangles(texture, corners, kVerticesPerQuad, kQuadIndices, kIndicesPerQuad);
}

void QuadBatch::reserve(std::size_t quads) {
    vertices_.reserve(quads * kVerticesPerQuad);
    indices_.reserve(quads * kIndicesPerQuad);
}

void QuadBatch::add(const Rect& nodeRect, const Rect& textureRect, Size textureSize, bool mirrorX,
                    Color4B color, const AffineTransform& nodeToWorld) {
    // Taken before the array grows, as the base of the new quad's indices: the second quad starts
    // at 4 and gets 4, 5, 6, 6, 5, 7.
    int first = static_cast<int>(vertices_.size());
    vertices_.resize(vertices_.size() + kVerticesPerQuad);
    makeQuad(&vertices_[first], nodeRect, textureRect, textureSize, mirrorX, color, nodeToWorld);
    for (int index : kQuadIndices) indices_.push_back(first + index);
}

// Clearing a vector keeps its capacity, so a batch refilled for every draw stops allocating once
// it has reached its largest size.
void QuadBatch::clear() {
    vertices_.clear();
    indices_.clear();
}

void QuadBatch::draw(Renderer& renderer, Texture2D* texture) const {
    if (vertices_.empty()) return;
    renderer.drawTriangles(texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
}

}  // namespace engine
