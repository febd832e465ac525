#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <ostream>

#include "engine/input/MenuCommand.h"
#include "tests/game/screens/SdlEvents.h"

// The keyboard and the gamepad as a player uses them in menus and in the run, as SDL's events: the
// tests that go through the screens by keys alone and by pad alone take one of the two as their
// parameter: which SDL events stand for each menu command, and for the run's jump and pause.
struct Controls {
    const char* name;
    std::function<SDL_Event(bool down, engine::MenuCommand command)> menu;
    std::function<SDL_Event(bool down)> jump;
    std::function<SDL_Event(bool down)> pause;
};

inline void PrintTo(const Controls& controls, std::ostream* out) {
    *out << controls.name;
}

inline SDL_Scancode keyFor(engine::MenuCommand command) {
    switch (command) {
        case engine::MenuCommand::Up:
            return SDL_SCANCODE_UP;
        case engine::MenuCommand::Down:
            return SDL_SCANCODE_DOWN;
        case engine::MenuCommand::Left:
            return SDL_SCANCODE_LEFT;
        case engine::MenuCommand::Right:
            return SDL_SCANCODE_RIGHT;
        case engine::MenuCommand::Press:
            return SDL_SCANCODE_RETURN;
        default:
            return SDL_SCANCODE_ESCAPE;
    }
}

inline Uint8 padButtonFor(engine::MenuCommand command) {
    switch (command) {
        case engine::MenuCommand::Up:
            return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case engine::MenuCommand::Down:
            return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case engine::MenuCommand::Left:
            return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        case engine::MenuCommand::Right:
            return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
        case engine::MenuCommand::Press:
            return SDL_CONTROLLER_BUTTON_A;
        default:
            return SDL_CONTROLLER_BUTTON_B;
    }
}

inline const Controls kKeyboard{"Keyboard",
                                [](bool down, engine::MenuCommand c) { return keyEvent(down, keyFor(c)); },
                                [](bool down) { return keyEvent(down, SDL_SCANCODE_SPACE); },
                                [](bool down) { return keyEvent(down, SDL_SCANCODE_ESCAPE); }};
inline const Controls kGamepad{
    "Gamepad", [](bool down, engine::MenuCommand c) { return padEvent(down, padButtonFor(c)); },
    [](bool down) { return padEvent(down, SDL_CONTROLLER_BUTTON_A); },
    [](bool down) { return padEvent(down, SDL_CONTROLLER_BUTTON_START); }};
