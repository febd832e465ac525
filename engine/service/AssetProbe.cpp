#include "engine/service/AssetProbe.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstring>
#include <utility>

#include "engine/service/FileUtils.h"
#include "engine/service/FontFile.h"
#include "engine/service/PictureHeader.h"
#include "engine/service/SdlSideBySide.h"

namespace engine {

namespace {

constexpr int kProbeFontSize = 12;
constexpr Uint32 kProbeGlyph = 0xAC00;  // '가', the first Hangul syllable: every text of the game is Korean

// Copies nothing, so the bytes must outlive the stream.
SDL_RWops* readerOf(std::span<const unsigned char> bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

bool startsWith(std::span<const unsigned char> bytes, std::size_t at, const char* text) {
    const std::size_t length = std::strlen(text);
    // The length is tested first, so memcmp stays inside the data: "WAVE" at 8 needs at least 12
    // bytes.
    return bytes.size() >= at + length && std::memcmp(bytes.data() + at, text, length) == 0;
}

bool isWave(std::span<const unsigned char> bytes) {
    constexpr std::size_t kWaveHeader = 44;
    // Needs at least 45 bytes, one more than the header. Bytes 4 to 7 hold a size and are not
    // compared.
    return bytes.size() > kWaveHeader && startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WAVE");
}

bool isMp3(std::span<const unsigned char> bytes) {
    constexpr std::size_t kSmallestFrame = kSoundProbeBytes;
    if (bytes.size() < kSmallestFrame) return false;
    if (startsWith(bytes, 0, "ID3")) return true;
    return bytes[0] == 0xff && (bytes[1] & 0xe0) == 0xe0;  // the frame sync
}

// Whether the glyph leaves any ink: a font whose glyph table was cut off draws every glyph empty.
bool drawsInk(TTF_Font* font, Uint32 glyph) {
    SDL_Surface* drawn = TTF_RenderGlyph32_Blended(font, glyph, SDL_Color{255, 255, 255, 255});
    if (!drawn) return false;
    bool ink = false;
    SDL_LockSurface(drawn);
    for (int row = 0; row < drawn->h && !ink; ++row) {
        const auto* pixels =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(drawn->pixels) + row * drawn->pitch);
        for (int column = 0; column < drawn->w && !ink; ++column)
            ink = (pixels[column] & drawn->format->Amask) != 0;
    }
    SDL_UnlockSurface(drawn);
    SDL_FreeSurface(drawn);
    return ink;
}

std::string openedFontProblem(TTF_Font* font) {
    if (!font) return std::string("not a font (") + TTF_GetError() + ")";
    if (!drawsInk(font, kProbeGlyph)) return "a font that draws no glyph (is it cut short?)";
    return {};
}

// One picture at a time: its header first, then its pixels, which are dropped at once.
std::string pictureProblem(std::span<const unsigned char> bytes) {
    const PictureHeader header = readPictureHeader(bytes);
    if (!header.error.empty()) return header.error;
    SDL_Surface* picture = IMG_Load_RW(readerOf(bytes), 1);
    if (!picture) return std::string("not a picture that decodes (") + IMG_GetError() + ")";
    SDL_FreeSurface(picture);
    return {};
}

}  // namespace

std::future<std::vector<PictureProblem>> pictureProblemsInBackground(std::vector<std::string> pictures) {
    prepareSdlForThreads();  // here, before the thread, which must not race another over SDL's set-up
    return std::async(std::launch::async, [pictures = std::move(pictures)] {
        std::vector<PictureProblem> problems;
        for (const std::string& picture : pictures) {
            FileUtils::ReadResult read = FileUtils::getInstance()->getFileData(picture);
            PictureProblem& problem = problems.emplace_back();
            problem.unread = std::move(read.error);
            if (read.ok) problem.undecoded = pictureProblem(read.bytes);
        }
        SDL_TLSCleanup();  // SDL frees an error message kept for a thread only on its own threads
        return problems;
    });
}

std::string fontProblem(RegularFileHandle font) {
    const bool started = TTF_WasInit() == 0;
    if (started && TTF_Init() != 0) return std::string("fonts cannot be read (") + TTF_GetError() + ")";
    TTF_Font* opened = openFontFile(std::move(font), kProbeFontSize);
    std::string problem = openedFontProblem(opened);
    if (opened) TTF_CloseFont(opened);
    if (started) TTF_Quit();
    return problem;
}

std::string soundProblem(std::span<const unsigned char> start) {
    if (isWave(start) || isMp3(start)) return {};
    return "not a WAV or MP3 sound";
}

}  // namespace engine
