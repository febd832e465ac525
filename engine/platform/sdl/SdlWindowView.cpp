#include "engine/platform/sdl/SdlWindowView.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlSystem.h"

namespace engine {

SdlWindowView* SdlWindowView::create(const ViewOptions& options) {
    // Touches arrive as fingers; the mouse must not also pose as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (!SdlSystem::startVideo(true)) return nullptr;
    SdlSystem::startAudio(false);
    SdlSystem::keepGlDriverLoaded();
    std::unique_ptr<SdlWindowView> view(new SdlWindowView());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    view->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
    if (!view->window_) {
        log("Window: cannot open a %dx%d window: %s", options.width, options.height, SDL_GetError());
        return nullptr;
    }
    if (!options.iconFile.empty()) view->setIcon(options.iconFile);
    SDL_Renderer* renderer = nullptr;
    if (!options.forceSoftwareRenderer) {
        renderer =
            SDL_CreateRenderer(view->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) log("Window: no GPU renderer (%s); drawing in software", SDL_GetError());
    }
    if (!renderer) renderer = SDL_CreateRenderer(view->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        log("Window: cannot make a renderer: %s", SDL_GetError());
        return nullptr;  // the destructor closes the window
    }
    view->renderer_ = std::make_unique<SdlGpuRenderer>(renderer, Size(960.0f, 640.0f));
    view->takeDrawableSize();
    return view.release();
}

SdlWindowView::~SdlWindowView() {
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
}

void SdlWindowView::setIcon(const std::string& file) {
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (!icon) {
        log("Window: %s: cannot read the icon: %s", file.c_str(), IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void SdlWindowView::pollEvents(std::vector<PlatformEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, out);
}

void SdlWindowView::waitEvents(int milliseconds) {
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

void SdlWindowView::handle(const SDL_Event& event, std::vector<PlatformEvent>& out) {
    if (isFullscreenShortcut(event)) {
        toggleFullscreen();
        return;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        takeDrawableSize();
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    input_.translate(event, Size(static_cast<float>(width), static_cast<float>(height)), out);
}

bool SdlWindowView::isFullscreenShortcut(const SDL_Event& event) const {
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    const SDL_Scancode code = event.key.keysym.scancode;
    if (code == SDL_SCANCODE_F11) return true;
    const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    return enter && (event.key.keysym.mod & KMOD_ALT);
}

void SdlWindowView::toggleFullscreen() {
    const bool fullscreen = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        log("Window: cannot switch full screen: %s", SDL_GetError());
    }
    takeDrawableSize();
}

void SdlWindowView::takeDrawableSize() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &width, &height);
    setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

}  // namespace engine
