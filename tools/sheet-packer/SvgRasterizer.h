#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/sheet-packer/Image.h"

namespace sheetpacker {

// Renders an SVG file at its own size (its width and height in px), or scaled to a width in px with
// the height in proportion (the icon sizes of one picture).
class SvgRasterizer {
public:
    struct Result {
        Image image;
        std::string error;  // names the file and the reason; empty on success
    };
    static Result render(const std::filesystem::path& svgFile, std::optional<int> scaledWidth = std::nullopt);
};

}  // namespace sheetpacker
