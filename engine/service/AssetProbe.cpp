#include "engine/service/AssetProbe.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstring>

#include "engine/service/SdlSideBySide.h"

namespace engine {

namespace {

constexpr int kProbeFontSize = 12;

SDL_RWops* readerOf(std::span<const unsigned char> bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

bool startsWith(std::span<const unsigned char> bytes, std::size_t at, const char* text) {
    const std::size_t length = std::strlen(text);
    return bytes.size() >= at + length && std::memcmp(bytes.data() + at, text, length) == 0;
}

bool isWave(std::span<const unsigned char> bytes) {
    constexpr std::size_t kWaveHeader = 44;
    return bytes.size() > kWaveHeader && startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WAVE");
}

bool isMp3(std::span<const unsigned char> bytes) {
    constexpr std::size_t kSmallestFrame = 128;
    if (bytes.size() < kSmallestFrame) return false;
    if (startsWith(bytes, 0, "ID3")) return true;
    return bytes[0] == 0xff && (bytes[1] & 0xe0) == 0xe0;  // the frame sync
}

}  // namespace

std::vector<std::string> pictureProblems(const std::vector<std::vector<unsigned char>>& pictures) {
    std::vector<std::string> problems(pictures.size());
    auto decode = [&pictures, &problems](std::size_t i) {
        SDL_Surface* picture = IMG_Load_RW(readerOf(pictures[i]), 1);
        if (!picture) {
            problems[i] = std::string("not a picture that decodes (") + IMG_GetError() + ")";
            return;
        }
        SDL_FreeSurface(picture);
    };
    runSdlSideBySide(pictures.size(), decode);
    return problems;
}

std::string fontProblem(std::span<const unsigned char> bytes) {
    const bool started = TTF_WasInit() == 0;
    if (started && TTF_Init() != 0) return std::string("fonts cannot be read (") + TTF_GetError() + ")";
    TTF_Font* font = TTF_OpenFontRW(readerOf(bytes), 1, kProbeFontSize);
    std::string problem = font ? std::string() : std::string("not a font (") + TTF_GetError() + ")";
    if (font) TTF_CloseFont(font);
    if (started) TTF_Quit();
    return problem;
}

std::string soundProblem(std::span<const unsigned char> bytes) {
    if (isWave(bytes) || isMp3(bytes)) return {};
    return "not a WAV or MP3 sound";
}

}  // namespace engine
