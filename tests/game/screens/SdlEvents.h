#pragma once

#include <SDL2/SDL.h>

// SDL's events of a key and a pad button going down or up, as the window's input translator gets them.
inline SDL_Event keyEvent(bool down, SDL_Scancode code) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}

inline SDL_Event padEvent(bool down, Uint8 button) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = 0;
    e.cbutton.button = button;
    return e;
}
