/*
 * Collects convex polygons and their borders as triangles and hands them to the renderer together.
 * drawPolygon cleans up the corner list, then appends the fill and after it the border to the
 * shared vertex and index lists, so later shapes cover earlier ones. The lists grow until clear
 * empties them. draw works on a transformed copy, so the stored shapes can be drawn again under
 * another transform or opacity.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A border corner sharper than this keeps its miter within this many half widths.
constexpr float kMiterLimit = 4.0f;

// Components outside 0 to 1 are clamped first, since they would not fit a byte; 0.5 becomes 128.
std::uint8_t toByte(float component) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

// An edge along (1, 0) gives (0, 1), its left side; an edge of no length gives a zero vector
// instead of a division by zero.
Vec2 unitNormal(Vec2 from, Vec2 to) {
    Vec2 edge = to - from;
    float length = edge.length();
    return length > 0 ? Vec2(-edge.y / length, edge.x / length) : Vec2();
}

// Consecutive equal points (and a last point equal to the first) give edges without a direction.
std::vector<Vec2> distinctCorners(const Vec2* points, int count) {
    std::vector<Vec2> corners;
    for (int i = 0; i < count; ++i) {
        if (corners.empty() || !(corners.back() == points[i])) corners.push_back(points[i]);
    }
    while (corners.size() > 1 && corners.back() == corners.front()) corners.pop_back();
    return corners;
}

}  // namespace

DrawNode* DrawNode::create() {
    auto* node = new DrawNode();
    node->init();
    node->autorelease();
    return node;
}

void DrawNode::drawPolygon(const Vec2* points, int count, Color4F fillColor, float borderWidth,
                           Color4F borderColor) {
    std::vector<Vec2> corners = distinctCorners(points, count);
    if (corners.size() < 3) return;
    if (fillColor.a > 0) addFill(corners, fillColor);
    if (borderWidth > 0 && borderColor.a > 0) addBorder(corners, borderWidth, borderColor);
}

void DrawNode::clear() {
    vertices_.clear();
    indices_.clear();
}

int DrawNode::addVertex(Vec2 point, Color4F color) {
    vertices_.push_back(
        Vertex{point, Color4B{toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)}, Vec2()});
    return static_cast<int>(vertices_.size()) - 1;
}

void DrawNode::addFill(const std::vector<Vec2>& points, Color4F color) {
    int first = addVertex(points[0], color);
    for (std::size_t i = 1; i < points.size(); ++i) addVertex(points[i], color);
    // A fan around the first point, which is why the polygon must be convex: five points give
    // (0,1,2), (0,2,3) and (0,3,4), each shifted by first.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        indices_.insert(indices_.end(), {first, first + i, first + i + 1});
    }
}

// A ring of quads between the outline pushed out and pulled in by half the width, with mitred
// corners so that a translucent border has no darker overlaps.
void DrawNode::addBorder(const std::vector<Vec2>& points, float width, Color4F color) {
    const std::size_t count = points.size();
    const float halfWidth = width * 0.5f;
    int first = static_cast<int>(vertices_.size());
    for (std::size_t i = 0; i < count; ++i) {
        Vec2 previous = points[(i + count - 1) % count];
        Vec2 next = points[(i + 1) % count];
        Vec2 normalIn = unitNormal(previous, points[i]);
        Vec2 normalOut = unitNormal(points[i], next);
        // The miter meets both offset edges: (nIn + nOut) · h / (1 + nIn · nOut), exact for right angles.
        float denominator = 1.0f + normalIn.x * normalOut.x + normalIn.y * normalOut.y;
        // Stays in use when the edges double back: the normals then nearly cancel out and the
        // miter's division would blow up.
        Vec2 offset = normalOut * halfWidth;
        if (denominator > 1e-3f) {
            Vec2 miter = (normalIn + normalOut) * (halfWidth / denominator);
            float reach = miter.length();
            // With a half width of 2, a right angle reaches 2.83 and stays as it is; normals with
            // a dot product of -0.98 would reach 20 and are shortened to 8.
            float limit = halfWidth * kMiterLimit;
            offset = reach > limit ? miter * (limit / reach) : miter;
        }
        addVertex(points[i] + offset, color);
        addVertex(points[i] - offset, color);
    }
    // Each corner owns two vertices, the even one on one side of the outline and the odd one on
    // the other; the modulo joins the last corner to the first.
    for (std::size_t i = 0; i < count; ++i) {
        int a = first + static_cast<int>(2 * i);
        int b = first + static_cast<int>(2 * ((i + 1) % count));
        indices_.insert(indices_.end(), {a, a + 1, b, b, a + 1, b + 1});
    }
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (indices_.empty()) return;
    worldVertices_.resize(vertices_.size());
    const float opacity = getOpacity() / 255.0f;
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        // A copy, so that opacity never builds up in the stored shape: alpha 200 at opacity 128 is
        // drawn as 100.
        Vertex vertex = vertices_[i];
        vertex.position = nodeToWorld.apply(vertex.position);
        vertex.color.a = static_cast<std::uint8_t>(std::lround(vertex.color.a * opacity));
        worldVertices_[i] = vertex;
    }
    renderer.drawTriangles(nullptr, worldVertices_.data(), static_cast<int>(worldVertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
}

}  // namespace engine
