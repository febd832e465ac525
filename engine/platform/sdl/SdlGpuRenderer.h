#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/ViewFit.h"

struct SDL_Renderer;
struct SDL_Vertex;

namespace engine {

struct Image;

// Draws through SDL's renderer (GL where available, else software): each drawTriangles is one
// SDL_RenderGeometry call. The design area is fitted to the output by the scale mode (letterbox
// bars by default) and drawn in that viewport with y flipped.
class SdlGpuRenderer : public Renderer {
public:
    // Takes ownership of the SDL renderer.
    SdlGpuRenderer(SDL_Renderer* renderer, Size designSize, ScaleMode mode = ScaleMode::Letterbox);
    ~SdlGpuRenderer() override;
    SdlGpuRenderer(const SdlGpuRenderer&) = delete;
    SdlGpuRenderer& operator=(const SdlGpuRenderer&) = delete;

    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void* createTexture(const unsigned char* rgba, int width, int height) override;
    void destroyTexture(void* handle) override;

    // Clears the whole output to black (the bars too) and fits the design area to it for this frame.
    void beginFrame();
    void present();
    bool readPixels(Image& out);
    std::string name() const;

private:
    SDL_Renderer* renderer_;
    Size designSize_;
    ScaleMode mode_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    std::vector<SDL_Vertex> scratch_;
};

}  // namespace engine
