#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <vector>

#include "engine/platform/Director.h"
#include "engine/platform/sdl/SdlInputTranslator.h"
#include "tests/game/screens/ScreenFixture.h"

// A window as big as the design: no bars beside the picture.
inline constexpr engine::Size kDesignWindow{960.0f, 640.0f};

// The real screens fed with SDL events through the window's input translator.
class TranslatedInput : public ScreenFixture {
protected:
    // The event through the translator to the Director, as the window's poll hands it on.
    void send(const SDL_Event& event, engine::Size window = kDesignWindow) {
        std::vector<engine::PlatformEvent> out;
        translator.translate(event, window, out);
        for (const engine::PlatformEvent& report : out)
            engine::Director::getInstance()->handlePlatformEvent(report);
    }
    // Down in one frame, up in the next.
    void press(const std::function<SDL_Event(bool)>& event) {
        send(event(true));
        frames(1);
        send(event(false));
        frames(1);
    }

    engine::SdlInputTranslator translator;
};
