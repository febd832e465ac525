#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/platform/PlatformEvent.h"

namespace engine {

// Turns SDL's input events into the game's touches and keys. Every mouse button, finger, held key
// and gamepad button is a touch of its own id, so two held inputs stay two touches. Keys and
// gamepad buttons touch fixed design points that no button of any screen covers. Key repeats and
// SDL's mouse events synthesised from touches are dropped.
class SdlInputTranslator {
public:
    // Design points of the key touches.
    static constexpr Vec2 kJumpPoint{100.0f, 400.0f};  // Space, Up, W; gamepad A
    static constexpr Vec2 kKickPoint{880.0f, 400.0f};  // Right, D, X; gamepad B, X
    static constexpr Vec2 kSlidePoint{800.0f, 30.0f};  // Down, S; gamepad d-pad down
    static constexpr Vec2 kPausePoint{60.0f, 600.0f};  // P

    // Touch ids by source, far enough apart never to meet.
    static constexpr int kMouseIdBase = 1;       // + SDL button index
    static constexpr int kFingerIdBase = 100;    // + a slot per finger held
    static constexpr int kKeyIdBase = 1000;      // + scancode
    static constexpr int kGamepadIdBase = 3000;  // + 32 × controller + button

    SdlInputTranslator() = default;
    ~SdlInputTranslator();
    SdlInputTranslator(const SdlInputTranslator&) = delete;
    SdlInputTranslator& operator=(const SdlInputTranslator&) = delete;

    // Appends what the event means. `windowSize` is the window in SDL's window coordinates.
    void translate(const SDL_Event& event, Size windowSize, std::vector<PlatformEvent>& out);
    // Forgets every held input (their touches were cancelled when the window was lost).
    void releaseAll();
    std::size_t heldCount() const {
        return heldKeys_.size() + heldButtons_.size() + fingers_.size() + heldPads_.size();
    }

private:
    void onMouseButton(const SDL_MouseButtonEvent& button, bool down, Size windowSize,
                       std::vector<PlatformEvent>& out);
    void onMouseMotion(const SDL_MouseMotionEvent& motion, Size windowSize, std::vector<PlatformEvent>& out);
    void onFinger(const SDL_TouchFingerEvent& finger, Uint32 type, std::vector<PlatformEvent>& out);
    bool fingerIdTaken(int id) const;
    void onKey(const SDL_KeyboardEvent& key, bool down, std::vector<PlatformEvent>& out);
    void onPadButton(const SDL_ControllerButtonEvent& button, bool down, std::vector<PlatformEvent>& out);
    void onPadAdded(int deviceIndex);
    void onPadRemoved(SDL_JoystickID instance, std::vector<PlatformEvent>& out);
    void onWindow(const SDL_WindowEvent& window, std::vector<PlatformEvent>& out);

    std::map<SDL_Scancode, int> heldKeys_;                // scancode → touch id
    std::map<Uint8, Vec2> heldButtons_;                   // mouse button → last location
    std::map<SDL_FingerID, int> fingers_;                 // finger → touch id
    std::map<int, SDL_JoystickID> heldPads_;              // touch id → controller
    std::map<SDL_JoystickID, SDL_GameController*> pads_;  // owned
};

}  // namespace engine
