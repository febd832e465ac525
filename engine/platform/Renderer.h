#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Texture2D;

// One vertex in design coordinates (960 × 640, origin bottom left); texCoord in 0 … 1, where (0, 0)
// is the texture's top-left pixel (its first row) and v grows downward.
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

// What nodes draw through. Each drawTriangles call is one draw call on the GPU.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Triangles of one texture (nullptr: untextured, vertex colours only), three indices a triangle.
    virtual void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount) = 0;

    // Device textures from RGBA8 pixels (rows top to bottom). A renderer that draws nothing makes
    // none and returns nullptr.
    virtual void* createTexture(const unsigned char* /*rgba*/, int /*width*/, int /*height*/) {
        return nullptr;
    }
    virtual void destroyTexture(void* /*handle*/) {}

    int drawCallsThisFrame() const { return drawCalls_; }
    void beginFrameStats() { drawCalls_ = 0; }

protected:
    void countDrawCall() { ++drawCalls_; }

private:
    int drawCalls_ = 0;
};

}  // namespace engine
