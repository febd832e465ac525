#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/platform/DrawRuns.h"
#include "engine/platform/HiddenTriangles.h"
#include "engine/scene/Renderer.h"
#include "engine/platform/ViewFit.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

struct Image;

// Draws through SDL's renderer (GL where available, else software): each drawTriangles is one
// SDL_RenderGeometry call, or a few where parts of it can be drawn more cheaply (DrawRuns), and
// consecutive calls of one texture and state are sent as one. A frame's draws are held until it
// ends (or a texture they use goes), so that triangles wholly hidden under later opaque ones are
// left out (HiddenTriangles). The design area is fitted to the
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
    // bars too) goes first when the frame is sent, unless its opaque pictures cover the whole output.
    // How the next frames fit the design area to the output.
    void setScaleMode(ScaleMode mode) { mode_ = mode; }
    void beginFrame();
    void present();
    // Waits until the device has drawn everything asked of it so far.
    void finish();
    bool readPixels(Image& out);
    std::string name() const;

private:
    // A run of one draw, held until the frame is sent: draws wholly hidden under later ones are
    // left out then. run.firstIndex is into frameIndices_.
    struct QueuedRun {
        SDL_Texture* texture = nullptr;
        DrawRun run;
        int firstVertex = 0;  // the draw's vertices in frameVertices_
        int vertexCount = 0;
    };

    void toOutput(const Vertex* vertices, int vertexCount);
    void queue(SDL_Texture* texture);
    // Finds the hidden triangles of what is queued, clears unless the queue covers the output
    // opaquely, and passes the runs on to the held draw.
    void sendFrame();
    void clearIfPending();
    void setState(SDL_Texture* texture, bool blended, bool linear);
    // Joins the run to the held draw where they share texture and state (or the run is small and
    // fine with the held state, or both are small); otherwise sends the held draw and holds this one.
    void hold(const QueuedRun& queued, bool skipHidden);
    void sendHeld();
    void sendAsCopies();
    bool sendPrescaled();
    // The held picture drawn into a texture of the viewport's size, made the first time it is asked.
    SDL_Texture* prescaledTarget(const std::vector<SDL_Vertex>& corners);

    // A large scaled picture drawn once into a texture, copied from it each frame after.
    struct Prescaled {
        SDL_Texture* source = nullptr;
        std::vector<SDL_Vertex> corners;  // as drawn, in viewport pixels
        int width = 0;                    // the viewport's
        int height = 0;
        SDL_Texture* target = nullptr;
    };
    // The title's sky and a run's: a few, each the size of the viewport.
    static constexpr std::size_t kMaxPrescaled = 2;

    // The draw held back: consecutive draws of one texture and state go to the device as one.
    struct HeldDraw {
        bool any = false;
        SDL_Texture* texture = nullptr;
        bool blended = true;
        bool linear = true;
        bool large = false;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    SDL_Renderer* renderer_;
    Size designSize_;
    ScaleMode mode_;
    bool software_;   // SDL's software renderer, where a copy is cheaper than triangles
    Size coverSize_;  // the output where the viewport fills it; empty with bars
    int viewportWidth_ = 0;
    int viewportHeight_ = 0;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    bool clearPending_ = false;
    void (*glFinish_)() = nullptr;     // the GL context's, where there is one
    std::vector<Vertex> output_;       // this draw's vertices in output pixels
    std::vector<SDL_Vertex> scratch_;  // the same for SDL, drawing every call as given
    DrawRuns runs_;
    std::vector<QueuedRun> frame_;
    std::vector<Vertex> frameVertices_;      // output pixels
    std::vector<int> frameIndices_;          // into frameVertices_
    std::vector<std::uint8_t> frameOpaque_;  // one flag a triangle of frameIndices_
    HiddenTriangles hidden_;
    HeldDraw held_;
    std::vector<int> copyScratch_;      // the held triangles that are not copies
    std::vector<Prescaled> prescaled_;  // oldest first
};

}  // namespace engine
