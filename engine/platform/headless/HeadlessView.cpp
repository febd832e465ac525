/*
 * Provides a view with no visible window, for runs that draw offscreen or not at all. create tries
 * GL on a hidden window first, then a software renderer on a surface, and both end in the same
 * gpu_ renderer. The drawing methods test gpu_, so a view without one does nothing in them. A
 * frame goes from beginDraw through the renderer to endDraw, which presents it and waits.
 */
#include "engine/platform/headless/HeadlessView.h"

#include <SDL2/SDL.h>

#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlSystem.h"

namespace engine {

namespace {
constexpr Size kDesignSize{960.0f, 640.0f};
}  // namespace

HeadlessView* HeadlessView::create(const ViewOptions& options) {
    std::unique_ptr<HeadlessView> view(new HeadlessView());
    view->setFrameSize(static_cast<float>(options.width), static_cast<float>(options.height));
    SdlSystem::startAudio(true);
    if (options.mode == ViewOptions::Mode::NoDrawing) return view.release();
    // openGl undoes its window when it fails, so the software path starts with window_ null.
    if (!options.forceSoftwareRenderer && view->openGl(options)) return view.release();
    if (view->openSoftware(options)) return view.release();
    return nullptr;
}

HeadlessView::~HeadlessView() {
    // The SDL renderer inside gpu_ draws on the window or surface, so it must go first; left to
    // member destruction it would outlive both.
    gpu_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool HeadlessView::openGl(const ViewOptions& options) {
    // Never an X server: the offscreen driver, whatever the environment asks for.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // SDL reads the video hint when video starts and the render hint when a renderer is created,
    // so both are set before those steps.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_OVERRIDE);
    if (!SdlSystem::startVideo(false)) return false;
    // Set before the window is tried: if GL then fails, the software path still polls events.
    videoStarted_ = true;
    SdlSystem::keepGlDriverLoaded();
    window_ = SDL_CreateWindow(options.title.c_str(), 0, 0, options.width, options.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        log("Headless: no GL renderer (%s); drawing in software", SDL_GetError());
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    gpu_ = std::make_unique<SdlGpuRenderer>(renderer, kDesignSize, options.scaleMode);
    return true;
}

bool HeadlessView::openSoftware(const ViewOptions& options) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer) {
        log("Headless: cannot make a software renderer: %s", SDL_GetError());
        return false;
    }
    gpu_ = std::make_unique<SdlGpuRenderer>(renderer, kDesignSize, options.scaleMode);
    return true;
}

Renderer& HeadlessView::getRenderer() {
    // none_ stands in when there is no device, so callers still get a valid renderer and draw
    // calls are still counted.
    if (gpu_) return *gpu_;
    return none_;
}

void HeadlessView::pollEvents(std::vector<PlatformEvent>& out) {
    if (!videoStarted_) return;
    // Only what concerns a surface without a user: device resets and a quit request.
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        PlatformEvent report;
        if (event.type == SDL_RENDER_DEVICE_RESET || event.type == SDL_RENDER_TARGETS_RESET) {
            report.kind = PlatformEvent::Kind::DeviceReset;
        } else if (event.type == SDL_QUIT) {
            report.kind = PlatformEvent::Kind::Quit;
        } else {
            continue;
        }
        out.push_back(report);
    }
}

void HeadlessView::beginDraw() {
    if (gpu_) gpu_->beginFrame();
}

// Nothing paces a surface without a display: without the wait, frames queue up in the driver
// (memory grows with the run's length) and a frame's time says nothing.
void HeadlessView::endDraw() {
    if (!gpu_) return;
    gpu_->present();
    gpu_->finish();
}

bool HeadlessView::readPixels(Image& out) {
    return gpu_ && gpu_->readPixels(out);
}

}  // namespace engine
