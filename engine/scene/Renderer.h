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
    // Sends what the renderer still holds back to join with the next draw.
    virtual void flush() {}

    int drawCallsThisFrame() const { return drawCalls_; }
    // Triangles left out this frame because later opaque pictures wholly hide them.
    int hiddenTrianglesThisFrame() const { return hiddenTriangles_; }
    // Large scaled pictures copied this frame from a texture they were drawn into once.
    int prescaledPicturesThisFrame() const { return prescaledPictures_; }
    void beginFrameStats() {
        drawCalls_ = 0;
        hiddenTriangles_ = 0;
        prescaledPictures_ = 0;
    }

    // On (the default), a renderer may leave out work that changes no pixel: a clear the frame's
    // first picture covers, blending of opaque pixels, linear sampling where texels land on pixels
    // one to one, triangles that are wholly transparent. Off, it draws every call as given.
    void setDrawShortcuts(bool on) { drawShortcuts_ = on; }
    bool drawShortcuts() const { return drawShortcuts_; }
    // On (the default, with the shortcuts), a renderer that holds a frame's draws leaves out the
    // triangles that opaque pictures drawn after them wholly hide. Off, it draws them all.
    void setHiddenDrawsSkipped(bool on) { hiddenDrawsSkipped_ = on; }
    bool hiddenDrawsSkipped() const { return hiddenDrawsSkipped_; }
    // On (the default, with the shortcuts), a renderer may draw a large opaque picture that it
    // scales with a linear filter once into a texture and copy it from there one to one while it
    // stays where it is. Off, it scales it every frame.
    void setPicturesPrescaled(bool on) { picturesPrescaled_ = on; }
    bool picturesPrescaled() const { return picturesPrescaled_; }

protected:
    void countDrawCall() { ++drawCalls_; }
    void countHiddenTriangles(int count) { hiddenTriangles_ += count; }
    void countPrescaledPicture() { ++prescaledPictures_; }

private:
    int drawCalls_ = 0;
    int hiddenTriangles_ = 0;
    int prescaledPictures_ = 0;
    bool drawShortcuts_ = true;
    bool hiddenDrawsSkipped_ = true;
    bool picturesPrescaled_ = true;
};

}  // namespace engine
