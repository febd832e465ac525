#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/platform/Renderer.h"

struct SDL_Renderer;
struct SDL_Vertex;

namespace engine {

struct Image;

// Draws through SDL's renderer (GL where available, else software): each drawTriangles is one
// SDL_RenderGeometry call. Design coordinates are stretched over the output in both directions
// (exact fit) with y flipped.
class SdlGpuRenderer : public Renderer {
public:
    // Takes ownership of the SDL renderer.
    SdlGpuRenderer(SDL_Renderer* renderer, Size designSize);
    ~SdlGpuRenderer() override;
    SdlGpuRenderer(const SdlGpuRenderer&) = delete;
    SdlGpuRenderer& operator=(const SdlGpuRenderer&) = delete;

    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void* createTexture(const unsigned char* rgba, int width, int height) override;
    void destroyTexture(void* handle) override;

    // Clears to black and takes the output size for this frame.
    void beginFrame();
    void present();
    bool readPixels(Image& out);
    std::string name() const;

private:
    SDL_Renderer* renderer_;
    Size designSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    std::vector<SDL_Vertex> scratch_;
};

}  // namespace engine
