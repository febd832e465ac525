#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Renderer.h"

namespace engine {

class Texture2D;

// Textured rectangles of one texture gathered into one draw call. Sprites, batches, nine-slice
// sprites and labels all draw through it.
class QuadBatch {
public:
    static constexpr int kVerticesPerQuad = 4;
    static constexpr int kIndicesPerQuad = 6;

    // The vertex colour of a node: its colour with its opacity as alpha.
    static Color4B tint(Color3B color, std::uint8_t opacity) { return {color.r, color.g, color.b, opacity}; }

    // Fills the four corners (bottom left, bottom right, top left, top right) of `nodeRect` (node
    // space) showing `textureRect` (texture pixels, origin top left) of a texture of `textureSize`.
    // `mirrorX` shows the picture mirrored left to right.
    static void makeQuad(Vertex corners[kVerticesPerQuad], const Rect& nodeRect, const Rect& textureRect,
                         Size textureSize, bool mirrorX, Color4B color, const AffineTransform& nodeToWorld);
    // The node rectangle that shows `part` (inside `textureRect`) of a quad of `nodeRect` showing
    // `textureRect`, mirrored or not.
    static Rect partInNode(const Rect& nodeRect, const Rect& textureRect, const Rect& part, bool mirrorX);
    // One quad as its own draw call.
    static void drawQuad(Renderer& renderer, Texture2D* texture, const Vertex corners[kVerticesPerQuad]);

    void reserve(std::size_t quads);
    void add(const Rect& nodeRect, const Rect& textureRect, Size textureSize, bool mirrorX, Color4B color,
             const AffineTransform& nodeToWorld);
    void clear();
    std::size_t quadCount() const { return vertices_.size() / kVerticesPerQuad; }
    // Every quad in one draw call; nothing when empty.
    void draw(Renderer& renderer, Texture2D* texture) const;

private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
