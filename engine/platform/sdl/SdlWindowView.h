#pragma once

#include <memory>
#include <string>

#include "engine/platform/GLView.h"
#include "engine/platform/sdl/SdlGpuRenderer.h"
#include "engine/platform/sdl/SdlInputTranslator.h"

struct SDL_Window;

namespace engine {

// A resizable desktop window drawn with SDL's GPU renderer and vsync; F11 and Alt+Enter toggle
// full screen. The picture keeps its shape by the scale mode, and the window never gets smaller than
// half the design size. It opens on the displays there are, its frame within their usable area, and
// tells its frame's place, so that it opens there again. Mouse, fingers, keys and gamepads become
// touches and keys (SdlInputTranslator), through the same fit as the picture; the mouse cursor
// hides while keys or pads play.
class SdlWindowView : public GLView {
public:
    // nullptr, with a log line giving SDL's reason, when no window can be made.
    static SdlWindowView* create(const ViewOptions& options);
    ~SdlWindowView() override;

    Renderer& getRenderer() override { return *renderer_; }
    bool isWindow() const override { return true; }
    // Not once a lost graphics context could not be given a new renderer.
    bool isDrawing() const override { return renderer_ != nullptr; }
    std::string rendererName() const override { return renderer_ ? renderer_->name() : "none"; }
    void pollEvents(std::vector<PlatformEvent>& out) override;
    void waitEvents(int milliseconds) override;
    void beginDraw() override { renderer_->beginFrame(); }
    void endDraw() override { renderer_->present(); }
    bool readPixels(Image& out) override { return renderer_ && renderer_->readPixels(out); }
    std::optional<WindowPlacement> placement() const override;

    void toggleFullscreen();
    bool canChangeWindow() const override;
    bool isFullscreen() const override;
    void setFullscreen(bool fullscreen) override;
    void setScaleMode(ScaleMode mode) override;

private:
    void keyBindingsChanged() override { input_.setKeyBindings(getKeyBindings()); }
    SdlWindowView() = default;
    bool remakeRenderer() override;
    bool openWindow(const ViewOptions& options);
    bool makeRenderer(const ViewOptions& options);
    bool isFullscreenShortcut(const SDL_Event& event) const;
    void takeDrawableSize();
    void setIcon(const std::string& file);
    bool isWindowed() const;
    // The size and place outside full screen, kept for placement().
    void rememberWindowedPlace();
    // Once the window manager has framed the window: the frame moved and shrunk onto the usable
    // area, which the place asked for at the start could not allow for.
    void keepFrameOnDisplay();
    void handle(const SDL_Event& event, std::vector<PlatformEvent>& out);
    void showCursor(bool shown);

    SDL_Window* window_ = nullptr;  // owned
    std::unique_ptr<SdlGpuRenderer> renderer_;
    SdlInputTranslator input_;
    WindowPlacement windowed_;
    bool framePending_ = true;  // the frame not yet seen (see keepFrameOnDisplay)
    bool cursorShown_ = true;
    ScaleMode scaleMode_ = ScaleMode::Letterbox;
};

}  // namespace engine
