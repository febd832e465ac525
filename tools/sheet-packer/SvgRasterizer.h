#pragma once

#include <filesystem>
#include <string>

#include "tools/sheet-packer/Image.h"

namespace sheetpacker {

// Renders an SVG file at its own size (its width and height in px).
class SvgRasterizer {
public:
    struct Result {
        Image image;
        std::string error;  // names the file and the reason; empty on success
    };
    static Result render(const std::filesystem::path& svgFile);
};

}  // namespace sheetpacker
