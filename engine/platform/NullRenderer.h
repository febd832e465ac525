#pragma once

#include "engine/scene/Renderer.h"

namespace engine {

// Draws nothing and makes no device textures; it still counts draw calls.
class NullRenderer : public Renderer {
public:
    void drawTriangles(Texture2D* /*texture*/, const Vertex* /*vertices*/, int /*vertexCount*/,
                       const int* /*indices*/, int /*indexCount*/) override {
        countDrawCall();
    }
};

}  // namespace engine
