#pragma once

#include <filesystem>
#include <string>

#include "tools/contact-sheet/SheetFile.h"

namespace contactsheet {

// Draws every frame of a sheet at its original size on a grid, its name and size under it.
class ContactSheet {
public:
    // Returns an error naming the file, or an empty text.
    static std::string render(const SheetFile& sheet, const std::filesystem::path& pngFile);
};

}  // namespace contactsheet
