#pragma once

#include <filesystem>
#include <set>
#include <string>

// Stage N's records as the loader reads them, one a line: code, type, kind, x, y, width, height, drawX,
// param, param2 (world units), in the loader's order; then each malformed record's line.
namespace stage_listing {

struct Listing {
    std::string text;       // the lines to print
    std::set<int> codes;    // the record codes used
    bool fileRead = false;  // false: `text` is the reason
    int malformedRecords = 0;
};
Listing listStage(const std::filesystem::path& assets, int stageNumber);

}  // namespace stage_listing
