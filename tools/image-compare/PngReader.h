#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace imagecompare {

// A picture as straight RGBA8 pixels, rows top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

struct ReadResult {
    Picture picture;
    std::string error;  // names the file and the reason; empty on success
};

// Reads a PNG file (any colour type; pictures without alpha read as opaque).
ReadResult readPng(const std::filesystem::path& file);

}  // namespace imagecompare
