#include "engine/platform/sdl/SdlWindowView.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <span>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlSystem.h"
#include "engine/platform/sdl/WindowGeometry.h"

namespace engine {

namespace {
constexpr int kMinimumWidth = 480;  // window coordinates: half the design size
constexpr int kMinimumHeight = 320;
constexpr int kDesignWidth = 960;
constexpr int kDesignHeight = 640;

// Each display's area less its panels and docks, in SDL's order (the primary display first).
std::vector<DesktopBox> usableAreas() {
    std::vector<DesktopBox> areas;
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(display, &bounds) == 0 ||
            SDL_GetDisplayBounds(display, &bounds) == 0) {
            areas.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
        }
    }
    return areas;
}

FrameBorders bordersOf(SDL_Window* window) {
    FrameBorders borders;
    if (SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0) {
        return FrameBorders{};  // a video driver that knows of no frames
    }
    return borders;
}

bool hasFrame(const FrameBorders& borders) {
    return borders.top != 0 || borders.left != 0 || borders.bottom != 0 || borders.right != 0;
}

DesktopBox frameOf(const DesktopBox& window, const FrameBorders& borders) {
    return {window.x - borders.left, window.y - borders.top, window.width + borders.left + borders.right,
            window.height + borders.top + borders.bottom};
}

// Where the window opens: its size (the saved one, or the scale that suits the display), kept
// within the usable area of the display it was on (centred when it has no place yet). Window
// managers put the frame's corner where a window asks to open; its borders are not known before it
// is framed, so the first place is kept for the window alone (keepFrameOnDisplay allows for them).
DesktopBox openingPlace(const ViewOptions& options) {
    DesktopBox window{0, 0, options.width, options.height};
    if (options.position) {
        window.x = static_cast<int>(options.position->x);
        window.y = static_cast<int>(options.position->y);
    }
    const std::vector<DesktopBox> areas = usableAreas();
    const int display = options.position ? displayFor(window, areas) : (areas.empty() ? -1 : 0);
    if (display < 0) {
        window.x = window.y = SDL_WINDOWPOS_CENTERED;
        return window;
    }
    const DesktopBox& usable = areas[static_cast<std::size_t>(display)];
    if (options.sizeForDisplay) {
        const int scale = firstWindowScale(kDesignWidth, kDesignHeight, usable);
        window.width = kDesignWidth * scale;
        window.height = kDesignHeight * scale;
    }
    window = keepFrameWithin(window, FrameBorders{}, usable, kMinimumWidth, kMinimumHeight);
    return options.position ? window : centredIn(window, usable);
}

// SDL makes a window again when the renderer needs another kind, hiding it on the way: a window
// hidden, or losing the focus, while it is being made is no player leaving.
int SDLCALL keepAllButLossesOfTheMaking(void* /*unused*/, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) return 1;
    const bool loss =
        event->window.event == SDL_WINDOWEVENT_HIDDEN || event->window.event == SDL_WINDOWEVENT_FOCUS_LOST;
    return loss ? 0 : 1;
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
    if (!view->openWindow(options)) return nullptr;
    if (!options.iconFile.empty()) view->setIcon(options.iconFile);
    if (!view->makeRenderer(options)) return nullptr;  // the destructor closes the window
    SDL_PumpEvents();
    SDL_FilterEvents(keepAllButLossesOfTheMaking, nullptr);
    SDL_SetWindowMinimumSize(view->window_, kMinimumWidth, kMinimumHeight);
    view->input_.setScaleMode(options.scaleMode);
    view->scaleMode_ = options.scaleMode;
    view->input_.setKeyBindings(options.keys);
    view->rememberWindowedPlace();
    view->takeDrawableSize();
    return view.release();
}

bool SdlWindowView::openWindow(const ViewOptions& options) {
    const DesktopBox place = openingPlace(options);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Made as a GL window from the start: SDL would otherwise make it again for the GL renderer.
    if (!options.forceSoftwareRenderer) {
        window_ = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.width, place.height,
                                   flags | SDL_WINDOW_OPENGL);
        if (!window_) log("Window: no GL window (%s); drawing in software", SDL_GetError());
    }
    if (!window_) {
        window_ = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.width, place.height, flags);
    }
    if (!window_) {
        log("Window: cannot open a %dx%d window: %s", place.width, place.height, SDL_GetError());
        return false;
    }
    windowed_.width = place.width;  // what full screen goes back to
    windowed_.height = place.height;
    return true;
}

bool SdlWindowView::makeRenderer(const ViewOptions& options) {
    SDL_Renderer* renderer = nullptr;
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_OPENGL) {
        renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) log("Window: no GPU renderer (%s); drawing in software", SDL_GetError());
    }
    if (!renderer) renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        log("Window: cannot make a renderer: %s", SDL_GetError());
        return false;
    }
    renderer_ =
        std::make_unique<SdlGpuRenderer>(renderer, Size(kDesignWidth, kDesignHeight), options.scaleMode);
    return true;
}

bool SdlWindowView::remakeRenderer() {
    renderer_.reset();
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        log("Window: cannot make the renderer again: %s", SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<SdlGpuRenderer>(renderer, Size(kDesignWidth, kDesignHeight), scaleMode_);
    return true;
}

SdlWindowView::~SdlWindowView() {
    showCursor(true);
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
    // SDL copies the icon's pixels, so the surface can be freed at once.
    SDL_FreeSurface(icon);
}

void SdlWindowView::pollEvents(std::vector<PlatformEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, out);
    keepFrameOnDisplay();
    rememberWindowedPlace();
}

void SdlWindowView::waitEvents(int milliseconds) {
    // With a null event SDL leaves what arrived in the queue, so the next pollEvents() still
    // receives it.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

void SdlWindowView::handle(const SDL_Event& event, std::vector<PlatformEvent>& out) {
    // A window closed before this one may still have news in the queue.
    if (event.type == SDL_WINDOWEVENT && event.window.windowID != SDL_GetWindowID(window_)) return;
    if (isFullscreenShortcut(event)) {
        toggleFullscreen();
        return;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        takeDrawableSize();
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const std::size_t first = out.size();
    input_.translate(event, Size(static_cast<float>(width), static_cast<float>(height)), out);
    const std::span<const PlatformEvent> meaning(out.data() + first, out.size() - first);
    if (const std::optional<bool> shown = cursorShownAfter(event, meaning)) showCursor(*shown);
}

void SdlWindowView::showCursor(bool shown) {
    if (shown == cursorShown_) return;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    cursorShown_ = shown;
}

bool SdlWindowView::isFullscreenShortcut(const SDL_Event& event) const {
    // Without the repeat test, holding the key would flip the mode again and again.
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    const SDL_Scancode code = event.key.keysym.scancode;
    if (code == SDL_SCANCODE_F11) return true;
    const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    return enter && (event.key.keysym.mod & KMOD_ALT);
}

void SdlWindowView::toggleFullscreen() {
    setFullscreen(!isFullscreen());
}

// In the browser the page owns the canvas's size and place.
bool SdlWindowView::canChangeWindow() const {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

bool SdlWindowView::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindowView::setFullscreen(bool fullscreen) {
    if (fullscreen == isFullscreen()) return;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log("Window: cannot switch full screen: %s", SDL_GetError());
    }
    takeDrawableSize();
}

void SdlWindowView::setScaleMode(ScaleMode mode) {
    scaleMode_ = mode;
    input_.setScaleMode(mode);
    if (renderer_) renderer_->setScaleMode(mode);
}

void SdlWindowView::takeDrawableSize() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &width, &height);
    setFrameSize(static_cast<float>(width), static_cast<float>(height));
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    // A window 960 wide with 1920 pixels of output gives a density of 2. A zero width keeps the
    // previous density and avoids a division by zero.
    if (windowWidth > 0) input_.setPixelDensity(static_cast<float>(width) / static_cast<float>(windowWidth));
}

bool SdlWindowView::isWindowed() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)) == 0;
}

// The frame's corner, not the window's: that is where the window manager puts the frame of a window
// that asks to open there.
void SdlWindowView::rememberWindowedPlace() {
    if (!isWindowed()) return;
    const FrameBorders borders = bordersOf(window_);
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    windowed_.x -= borders.left;
    windowed_.y -= borders.top;
    windowed_.hasPosition = true;
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

void SdlWindowView::keepFrameOnDisplay() {
    if (!framePending_ || !isWindowed()) return;
    const FrameBorders borders = bordersOf(window_);
    if (!hasFrame(borders)) return;  // not framed yet, or never (no window manager, full screen)
    framePending_ = false;
    DesktopBox window;
    SDL_GetWindowPosition(window_, &window.x, &window.y);
    SDL_GetWindowSize(window_, &window.width, &window.height);
    const std::vector<DesktopBox> areas = usableAreas();
    const int display = displayFor(frameOf(window, borders), areas);
    if (display < 0) return;
    const DesktopBox kept = keepFrameWithin(window, borders, areas[static_cast<std::size_t>(display)],
                                            kMinimumWidth, kMinimumHeight);
    if (kept.width != window.width || kept.height != window.height)
        SDL_SetWindowSize(window_, kept.width, kept.height);
    if (kept.x != window.x || kept.y != window.y) SDL_SetWindowPosition(window_, kept.x, kept.y);
}

std::optional<WindowPlacement> SdlWindowView::placement() const {
    WindowPlacement place = windowed_;
    // Only this flag is read live; size and position are the last remembered windowed ones.
    place.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    return place;
}

}  // namespace engine
