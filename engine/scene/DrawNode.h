#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

// Filled shapes in node space, drawn untextured in one draw call. The node's opacity scales the
// shapes' alpha.
class DrawNode : public Node {
public:
    static DrawNode* create();

    // A convex polygon, filled, with a border of `borderWidth` pixels centred on its edges (none
    // when the width is 0 or the border is fully transparent). Fewer than three points draw nothing.
    void drawPolygon(const Vec2* points, int count, Color4F fillColor, float borderWidth,
                     Color4F borderColor);
    void drawPolygon(const std::vector<Vec2>& points, Color4F fillColor, float borderWidth,
                     Color4F borderColor) {
        drawPolygon(points.data(), static_cast<int>(points.size()), fillColor, borderWidth, borderColor);
    }
    void clear();
    // Triangles drawn so far (fills and borders), for tests and statistics.
    std::size_t triangleCount() const { return indices_.size() / 3; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    DrawNode() = default;

private:
    void addFill(const std::vector<Vec2>& points, Color4F color);
    void addBorder(const std::vector<Vec2>& points, float width, Color4F color);
    int addVertex(Vec2 point, Color4F color);

    std::vector<Vertex> vertices_;  // node space
    std::vector<int> indices_;
    std::vector<Vertex> worldVertices_;
};

}  // namespace engine
