#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/KeyBindings.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/platform/ViewFit.h"

namespace engine {

// Turns SDL's input events into the game's touches and keys. Every mouse button, finger, held key
// and gamepad button is a touch of its own id, so two held inputs stay two touches. Mouse and
// finger points go through the same fit of the design area as the picture: a press in a bar above or
// below the picture is nothing, one in a bar beside it is marked as such (only the run takes it). Keys and
// gamepad buttons are Key events: a menu command, and a touch at a fixed design point that no button of any
// screen covers for the run's keys. Key repeats and SDL's mouse events synthesised from touches are dropped.
class SdlInputTranslator {
public:
    // Design points of the key touches.
    static constexpr Vec2 kJumpPoint = KeyBindings::kJumpPoint;    // Space, Up, W; gamepad A, d-pad up
    static constexpr Vec2 kKickPoint = KeyBindings::kKickPoint;    // Right, D, X; gamepad B, X, d-pad right
    static constexpr Vec2 kSlidePoint = KeyBindings::kSlidePoint;  // Down, S; gamepad d-pad down
    static constexpr Vec2 kPausePoint = KeyBindings::kPausePoint;  // P

    // Touch ids by source, far enough apart never to meet.
    static constexpr int kMouseIdBase = 1;                           // + SDL button index
    static constexpr int kFingerIdBase = 100;                        // + a slot per finger held
    static constexpr int kKeyIdBase = KeyBindings::kKeyTouchIdBase;  // + scancode
    static constexpr int kGamepadIdBase = 3000;  // + 32 × controller + button (stick directions after them)

    SdlInputTranslator() = default;
    ~SdlInputTranslator();
    SdlInputTranslator(const SdlInputTranslator&) = delete;
    SdlInputTranslator& operator=(const SdlInputTranslator&) = delete;

    void setKeyBindings(const KeyBindings& bindings) { bindings_ = bindings; }
    // How the picture is fitted to the window (the renderer's mode), and the window's pixels per
    // window coordinate (above 1 on a high-density display).
    void setScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    void setPixelDensity(float pixelsPerPoint) { pixelsPerPoint_ = pixelsPerPoint; }

    // Appends what the event means. `windowSize` is the window in SDL's window coordinates.
    void translate(const SDL_Event& event, Size windowSize, std::vector<PlatformEvent>& out);
    // Forgets every held input (their touches were cancelled when the window was lost).
    void releaseAll();
    std::size_t heldCount() const {
        return heldKeys_.size() + heldButtons_.size() + fingers_.size() + heldPads_.size();
    }

private:
    ViewFit fitFor(Size windowSize) const;
    // A touch's beginning: on the picture, or in a bar beside it (marked so); nothing elsewhere.
    std::optional<PlatformEvent> beganAt(int id, float x, float y, Size windowSize) const;
    Vec2 toDesignClamped(float x, float y, Size windowSize) const;
    void onMouseButton(const SDL_MouseButtonEvent& button, bool down, Size windowSize,
                       std::vector<PlatformEvent>& out);
    void onMouseMotion(const SDL_MouseMotionEvent& motion, Size windowSize, std::vector<PlatformEvent>& out);
    void onFinger(const SDL_TouchFingerEvent& finger, Uint32 type, Size windowSize,
                  std::vector<PlatformEvent>& out);
    bool fingerIdTaken(int id) const;
    void onKey(const SDL_KeyboardEvent& key, bool down, std::vector<PlatformEvent>& out);
    void onPadButton(const SDL_ControllerButtonEvent& button, bool down, std::vector<PlatformEvent>& out);
    void onPadStick(const SDL_ControllerAxisEvent& axis, std::vector<PlatformEvent>& out);
    // A pad input held or let go: its Key event, once per change.
    void padInput(SDL_JoystickID instance, int slot, bool down, KeyMeaning meaning,
                  std::vector<PlatformEvent>& out);
    void onPadAdded(int deviceIndex);
    void onPadRemoved(SDL_JoystickID instance, std::vector<PlatformEvent>& out);
    void onWindow(const SDL_WindowEvent& window, std::vector<PlatformEvent>& out);

    KeyBindings bindings_ = KeyBindings::defaults();
    ScaleMode scaleMode_ = ScaleMode::Letterbox;
    float pixelsPerPoint_ = 1.0f;
    std::map<SDL_Scancode, KeyMeaning> heldKeys_;  // scancode → what it did when it went down
    std::map<Uint8, Vec2> heldButtons_;            // mouse button → last location
    std::map<SDL_FingerID, int> fingers_;          // finger → touch id
    struct HeldPadInput {
        SDL_JoystickID pad;
        KeyMeaning meaning;
    };
    std::map<int, HeldPadInput> heldPads_;                // touch id → its controller and meaning
    std::map<SDL_JoystickID, SDL_GameController*> pads_;  // owned
};

// Whether the mouse cursor shows after `event`, which meant `meaning`: hidden once a key, a pad
// button or a stick is pressed (it only covers the picture then), shown again when the mouse moves
// or clicks; nothing for what changes neither (key releases, fingers, the mouse SDL makes of them).
std::optional<bool> cursorShownAfter(const SDL_Event& event, std::span<const PlatformEvent> meaning);

}  // namespace engine
