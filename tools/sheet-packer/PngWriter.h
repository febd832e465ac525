#pragma once

#include <filesystem>
#include <string>

#include "tools/sheet-packer/Image.h"

namespace sheetpacker {

class PngWriter {
public:
    // Returns an error naming the file, or an empty text.
    static std::string write(const std::filesystem::path& pngFile, const Image& image);
};

}  // namespace sheetpacker
