#pragma once

#include <memory>

#include "engine/platform/GLView.h"
#include "engine/platform/NullRenderer.h"
#include "engine/platform/sdl/SdlGpuRenderer.h"

struct SDL_Surface;
struct SDL_Window;

namespace engine {

// No window and no X server. Drawing (ViewOptions::Mode::Offscreen) goes to SDL's offscreen video
// driver with its GL renderer (Mesa's llvmpipe), or to SDL's software renderer on a surface where
// no GL exists or when asked; ViewOptions::Mode::NoDrawing draws nothing at all.
class HeadlessView : public GLView {
public:
    static HeadlessView* create(const ViewOptions& options);
    ~HeadlessView() override;

    Renderer& getRenderer() override;
    bool isWindow() const override { return false; }
    bool isDrawing() const override { return gpu_ != nullptr; }
    std::string rendererName() const override { return gpu_ ? gpu_->name() : "none"; }
    void pollEvents(std::vector<PlatformEvent>& out) override;
    void waitEvents(int /*milliseconds*/) override {}
    void beginDraw() override;
    void endDraw() override;
    bool readPixels(Image& out) override;

private:
    HeadlessView() = default;
    bool openGl(const ViewOptions& options);
    bool openSoftware(const ViewOptions& options);

    SDL_Window* window_ = nullptr;    // owned; the GL path only
    SDL_Surface* surface_ = nullptr;  // owned; the software path only
    bool videoStarted_ = false;
    std::unique_ptr<SdlGpuRenderer> gpu_;
    NullRenderer none_;
};

}  // namespace engine
