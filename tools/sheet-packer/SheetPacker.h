#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/sheet-packer/Image.h"
#include "tools/sheet-packer/PixelRect.h"
#include "tools/sheet-packer/SheetLayout.h"
#include "tools/sheet-packer/TrimmedPicture.h"

namespace sheetpacker {

// Turns a sheet's pictures into one texture and the list of its frames.
class SheetPacker {
public:
    struct Picture {
        std::string frameName;  // "ani_pc_run_0.png"
        Image image;
    };
    struct Frame {
        std::string name;
        TrimmedPicture trimmed;
        PixelRect textureRect;  // where the trimmed pixels lie in the texture
    };
    struct Sheet {
        Image texture;
        std::vector<Frame> frames;  // in name order
    };
    struct PicturesResult {
        std::vector<Picture> pictures;
        std::string error;
    };
    struct SheetResult {
        Sheet sheet;
        std::string error;
    };

    // "dir/NAME.svg" becomes the frame "NAME.png".
    static std::string frameNameOf(const std::filesystem::path& svgFile);

    // Renders every SVG; fails on the first one that is missing or cannot be read, and on two files
    // giving the same frame name.
    static PicturesResult renderPictures(const std::vector<std::filesystem::path>& svgFiles);

    // No pictures give an empty sheet with a 1x1 transparent texture.
    static SheetResult pack(std::vector<Picture> pictures, int maxSide = SheetLayout::kDefaultMaxSide);
};

}  // namespace sheetpacker
