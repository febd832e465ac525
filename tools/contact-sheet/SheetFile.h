#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace contactsheet {

// The frame list of a sheet's property list, as the packer writes it.
struct SheetFile {
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct Frame {
        std::string name;
        Rect frame;            // in the texture
        Rect sourceColorRect;  // inside the original picture
        int sourceWidth = 0;
        int sourceHeight = 0;
    };
    std::filesystem::path texture;  // next to the property list
    std::vector<Frame> frames;
    std::string error;  // names the file and the reason; empty on success

    static SheetFile read(const std::filesystem::path& plistFile);
};

}  // namespace contactsheet
