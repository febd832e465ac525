#pragma once

#include <filesystem>
#include <string>

#include "Image.h"

namespace sheetpacker {

class PngWriter {
public:
    // Returns an error naming the file, or an empty text.
    static std::string write(const std::filesystem::path& pngFile, const Image& image);
};

}  // namespace sheetpacker
