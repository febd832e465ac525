/*
 * Hands the open file on from descriptor to stream to SDL reader to font.
 */
#include "engine/service/FontFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>

namespace engine {

TTF_Font* openFontFile(RegularFileHandle file, int pointSize) {
    std::FILE* stream = ::fdopen(file.releaseDescriptor(), "rb");
    if (!stream) {
        TTF_SetError("the font file cannot be read");
        return nullptr;
    }
    SDL_RWops* reader = SDL_RWFromFP(stream, SDL_TRUE);
    if (!reader) {
        std::fclose(stream);
        return nullptr;
    }
    // The 1 makes SDL_ttf close the reader, and SDL_TRUE above the stream with it.
    return TTF_OpenFontRW(reader, 1, pointSize);
}

}  // namespace engine
