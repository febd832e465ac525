#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/platform/DrawRuns.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/ViewFit.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

struct Image;

// Draws through SDL's renderer (GL where available, else software): each drawTriangles is one
// SDL_RenderGeometry call, or a few where parts of it can be drawn more cheaply (DrawRuns), and
// consecutive calls of one texture and state are sent as one. The design area is fitted to the
// output by the scale mode (letterbox bars by default) and drawn in that viewport with y flipped.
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
    void flush() override;

    // Fits the design area to the output for this frame; the clear of the whole output to black (the
    // bars too) follows with the first draw, unless that draw covers the whole output with opaque pixels.
    void beginFrame();
    void present();
    // Waits until the device has drawn everything asked of it so far.
    void finish();
    bool readPixels(Image& out);
    std::string name() const;

private:
    void toOutput(const Vertex* vertices, int vertexCount);
    void clearUnlessCovered(Texture2D* texture, const int* indices, int indexCount);
    void clearIfPending();
    void setState(SDL_Texture* texture, bool blended, bool linear);
    // Joins the run to the held draw where they share texture and state (or the run is small and
    // fine with the held state); otherwise sends the held draw and holds this one.
    void hold(SDL_Texture* texture, const DrawRun& run);

    // The draw held back: consecutive draws of one texture and state go to the device as one.
    struct HeldDraw {
        bool any = false;
        SDL_Texture* texture = nullptr;
        bool blended = true;
        bool linear = true;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    SDL_Renderer* renderer_;
    Size designSize_;
    ScaleMode mode_;
    Size coverSize_;  // the output where the viewport fills it; empty with bars
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    bool clearPending_ = false;
    void (*glFinish_)() = nullptr;     // the GL context's, where there is one
    std::vector<Vertex> output_;       // this draw's vertices in output pixels
    std::vector<SDL_Vertex> scratch_;  // the same for SDL
    DrawRuns runs_;
    HeldDraw held_;
};

}  // namespace engine
