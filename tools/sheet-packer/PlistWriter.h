#pragma once

#include <filesystem>
#include <string>

#include "tools/sheet-packer/SheetPacker.h"

namespace sheetpacker {

// Writes a sheet's frame list as an XML property list (format 2): per frame its rectangle in the
// texture, its offset, whether it is rotated (never), its rectangle inside the original and the
// original size.
class PlistWriter {
public:
    // Returns an error naming the file, or an empty text.
    static std::string write(const std::filesystem::path& plistFile, const SheetPacker::Sheet& sheet,
                             const std::string& textureFileName);
    static std::string toText(const SheetPacker::Sheet& sheet, const std::string& textureFileName);
};

}  // namespace sheetpacker
