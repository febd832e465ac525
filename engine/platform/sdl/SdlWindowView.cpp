#include "engine/platform/sdl/SdlWindowView.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlSystem.h"

namespace engine {

namespace {
constexpr int kMinimumWidth = 480;  // window coordinates: half the design size
constexpr int kMinimumHeight = 320;

// A place kept from an earlier session may lie on a display that is gone.
bool isOnADisplay(Vec2 point) {
    const SDL_Point corner{static_cast<int>(point.x), static_cast<int>(point.y)};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) return true;
    }
    return false;
}
}  // namespace

SdlWindowView* SdlWindowView::create(const ViewOptions& options) {
    // Touches arrive as fingers; the mouse must not also pose as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (!SdlSystem::startVideo(true)) return nullptr;
    SdlSystem::addControllerMappings(options.controllerMappings);
    SdlSystem::startAudio(false);
    SdlSystem::keepGlDriverLoaded();
    std::unique_ptr<SdlWindowView> view(new SdlWindowView());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const bool placed = options.position && isOnADisplay(*options.position);
    const int x = placed ? static_cast<int>(options.position->x) : SDL_WINDOWPOS_CENTERED;
    const int y = placed ? static_cast<int>(options.position->y) : SDL_WINDOWPOS_CENTERED;
    view->window_ = SDL_CreateWindow(options.title.c_str(), x, y, options.width, options.height, flags);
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
    SDL_SetWindowMinimumSize(view->window_, kMinimumWidth, kMinimumHeight);
    view->renderer_ = std::make_unique<SdlGpuRenderer>(renderer, Size(960.0f, 640.0f), options.scaleMode);
    view->input_.setScaleMode(options.scaleMode);
    view->scaleMode_ = options.scaleMode;
    view->input_.setKeyBindings(options.keys);
    view->windowed_.width = options.width;
    view->windowed_.height = options.height;
    view->rememberWindowedPlace();
    view->takeDrawableSize();
    return view.release();
}

bool SdlWindowView::remakeRenderer() {
    renderer_.reset();
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        log("Window: cannot make the renderer again: %s", SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<SdlGpuRenderer>(renderer, Size(960.0f, 640.0f), scaleMode_);
    return true;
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
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_MOVED)) {
        rememberWindowedPlace();
    }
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
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (windowWidth > 0) input_.setPixelDensity(static_cast<float>(width) / static_cast<float>(windowWidth));
}

void SdlWindowView::rememberWindowedPlace() {
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    windowed_.hasPosition = true;
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

std::optional<WindowPlacement> SdlWindowView::placement() const {
    WindowPlacement place = windowed_;
    place.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    return place;
}

}  // namespace engine
