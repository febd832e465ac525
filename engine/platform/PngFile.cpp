#include "engine/platform/PngFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

constexpr int kBytesPerPixel = 4;  // RGBA

// SDL_image reports a write that the C library only buffered as done: the buffer's own flush and
// close say whether the bytes reached the file.
bool encodeInto(std::FILE* file, const Image& image, std::string& reason) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(image.rgba.data()), image.width, image.height, 8 * kBytesPerPixel,
        image.width * kBytesPerPixel, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        reason = SDL_GetError();
        return false;
    }
    SDL_RWops* out = SDL_RWFromFP(file, SDL_FALSE);
    const bool encoded = out && IMG_SavePNG_RW(surface, out, 0) == 0;
    if (!encoded) reason = SDL_GetError();
    if (out) SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return encoded;
}

}  // namespace

bool writePngFile(const Image& image, const std::string& path, std::string& reason) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        reason = std::strerror(errno);
        return false;
    }
    bool written = encodeInto(file, image, reason);
    if (written && (std::fflush(file) != 0 || std::ferror(file))) {
        written = false;
        reason = std::strerror(errno);
    }
    if (std::fclose(file) != 0 && written) {
        written = false;
        reason = std::strerror(errno);
    }
    return written;
}

}  // namespace engine
