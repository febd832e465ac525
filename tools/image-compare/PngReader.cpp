/*
 * Decodes a PNG with stb_image and copies its pixels into a vector that the result owns.
 */
#include "tools/image-compare/PngReader.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <memory>

namespace imagecompare {

ReadResult readPng(const std::filesystem::path& file) {
    ReadResult result;
    constexpr int kChannels = 4;
    int width = 0, height = 0, channelsInFile = 0;
    // The deleter frees the decoder's buffer on every way out, after the copy on success.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(file.c_str(), &width, &height, &channelsInFile, kChannels), stbi_image_free);
    if (!pixels) {
        result.error = file.string() + ": cannot read the PNG file: " + stbi_failure_reason();
        return result;
    }
    result.picture.width = width;
    result.picture.height = height;
    // Widening the width first keeps the product out of int arithmetic.
    result.picture.rgba.assign(pixels.get(),
                               pixels.get() + static_cast<std::size_t>(width) * height * kChannels);
    return result;
}

}  // namespace imagecompare
