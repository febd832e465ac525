#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/KeyBindings.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/platform/ViewFit.h"

namespace engine {

class Renderer;
struct Image;

enum class ResolutionPolicy {
    ExactFit,  // the design area is stretched over the whole surface in both directions
};

struct ViewOptions {
    enum class Mode {
        Window,     // a resizable desktop window with vsync
        Offscreen,  // no window: SDL's offscreen video driver with the GL renderer (software fallback)
        NoDrawing,  // nothing drawn, no video device; for tools that only need game state
    };
    Mode mode = Mode::Window;
    int width = 960;  // surface size in pixels
    int height = 640;
    // A window with no size of its own: the largest whole-number scale of the design size that fits
    // the display comfortably, instead of width × height.
    bool sizeForDisplay = false;
    // The top left of the window's frame (title bar included) on the desktop; centred when none. A
    // window is kept on the displays there are, shrunk if it must be.
    std::optional<Vec2> position;
    bool fullscreen = false;
    bool forceSoftwareRenderer = false;  // SDL's software renderer even where GL exists
    ScaleMode scaleMode = ScaleMode::Letterbox;
    KeyBindings keys = KeyBindings::defaults();
    std::filesystem::path controllerMappings;  // a gamecontrollerdb.txt to add, when it is there
    std::string title = "Parcel Rush";
    std::string iconFile;  // a picture (PNG) for the window's icon; empty leaves the window manager's
};

// Where a desktop window stands, to open it there again next time.
struct WindowPlacement {
    bool hasPosition = false;  // false while the window has only been in full screen
    int x = 0;                 // the frame's top left, as ViewOptions::position
    int y = 0;
    int width = 960;  // window coordinates, outside full screen
    int height = 640;
    bool fullscreen = false;
};

// The surface the game is drawn on: a window, an offscreen surface, or none. One view exists at a
// time; the platform start-up opens it and the Director borrows it.
class GLView {
public:
    // Opens the one view; nullptr, with a log line giving the reason, when the platform refuses.
    static GLView* open(const ViewOptions& options);
    static GLView* getInstance();
    // Whether a window would show on a display (see SdlSystem::hasDisplay).
    static bool hasDisplay();
    // Closes the view: device textures go first, then the renderer, the window and SDL.
    static void close();

    virtual ~GLView() = default;

    // The surface in pixels (the window's drawable size).
    Size getFrameSize() const { return frameSize_; }
    void setFrameSize(float width, float height) { frameSize_ = Size(width, height); }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    // What the keys do (for hints that name them); the settings screen rebinds them.
    const KeyBindings& getKeyBindings() const { return keys_; }
    void setKeyBindings(const KeyBindings& keys) {
        keys_ = keys;
        keyBindingsChanged();
    }
    // A desktop window, whose full screen and scaling the player may change from the game (a
    // browser's page fits its canvas itself; headless has no window).
    virtual bool canChangeWindow() const { return false; }
    virtual bool isFullscreen() const { return false; }
    virtual void setFullscreen(bool /*fullscreen*/) {}
    virtual void setScaleMode(ScaleMode /*mode*/) {}

    virtual Renderer& getRenderer() = 0;
    virtual bool isWindow() const = 0;
    virtual bool isDrawing() const = 0;
    // The renderer's name ("opengl", "software", "none").
    virtual std::string rendererName() const = 0;

    // Collects what the platform reports since the last call.
    virtual void pollEvents(std::vector<PlatformEvent>& out) = 0;
    // Waits up to `milliseconds` for a platform event (a stopped animation loop sleeps here).
    virtual void waitEvents(int milliseconds) = 0;
    // Starts a drawn frame (clears), and presents it.
    virtual void beginDraw() = 0;
    virtual void endDraw() = 0;
    // Reads what has been drawn since beginDraw. False when nothing is drawn.
    virtual bool readPixels(Image& out) = 0;
    // The desktop window's place now; nothing without a window.
    virtual std::optional<WindowPlacement> placement() const { return std::nullopt; }

    // Makes the drawing anew on the same surface after its graphics context was lost and restored
    // (a browser drops it under memory pressure): a new renderer, every live texture uploaded again.
    // False, drawing nothing from then on, when the view cannot.
    bool rebuildDrawing();

protected:
    GLView() = default;
    // Replaces the renderer by a new one on the same surface; false when none can be made.
    virtual bool remakeRenderer() { return false; }
    virtual void keyBindingsChanged() {}

private:
    Size frameSize_{960.0f, 640.0f};
    Size designSize_{960.0f, 640.0f};
    KeyBindings keys_ = KeyBindings::defaults();
};

}  // namespace engine
