/*
 * Hands the image's pixels to stb_image_write and turns a failure into a text.
 */
#include "tools/sheet-packer/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace sheetpacker {

std::string PngWriter::write(const std::filesystem::path& pngFile, const Image& image) {
    // The last argument is the row length in bytes; rows have no gaps.
    if (!stbi_write_png(pngFile.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        return pngFile.string() + ": cannot write the PNG file";
    }
    return {};
}

}  // namespace sheetpacker
