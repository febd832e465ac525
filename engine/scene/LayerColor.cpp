/*
 * Draws one flat quad over the layer's content size. The colour is stored split into the node's
 * colour and opacity, and draw joins them again, so later changes to colour, opacity or size show
 * on the next draw.
 */
#include "engine/scene/LayerColor.h"

#include "engine/scene/DesignSize.h"
#include "engine/scene/Renderer.h"

namespace engine {

LayerColor* LayerColor::create(Color4B color) {
    const Size screen = designSize();
    return create(color, screen.width, screen.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    // Layer::init has set the design size, so the given size must come after it.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size size = getContentSize();
    const Color3B rgb = getColor();
    const Color4B color{rgb.r, rgb.g, rgb.b, getOpacity()};
    const Vertex vertices[4] = {
        {nodeToWorld.apply({0.0f, 0.0f}), color, {}},
        {nodeToWorld.apply({size.width, 0.0f}), color, {}},
        {nodeToWorld.apply({size.width, size.height}), color, {}},
        {nodeToWorld.apply({0.0f, size.height}), color, {}},
    };
    // Two triangles share the diagonal from corner 0 to corner 2: 0-1-2 is the lower right half,
    // 0-2-3 the upper left.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(nullptr, vertices, 4, kIndices, 6);
}

}  // namespace engine
