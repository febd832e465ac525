#pragma once

namespace engine {

// What a key or a gamepad button asks of the menu that has the key focus.
enum class MenuCommand {
    None,
    Up,
    Down,
    Left,
    Right,
    Press,  // presses the focused button, as a touch released on it would
    Back,   // closes the topmost popup (its cancel button), or the back key where there is none
};

// Where the player's last input came from: menus show their focus only after keys or pad buttons,
// and hints name the keys or the pad's buttons.
enum class InputSource { Pointer, Keys, Pad };

}  // namespace engine
