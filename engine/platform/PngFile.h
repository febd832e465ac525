#pragma once

#include <string>

#include "engine/platform/Image.h"

namespace engine {

// Writes `image` as a PNG file at `path`. Only a file whose every byte reached it counts as written:
// a full device (/dev/full), a full disk or a write error gives false with the reason.
bool writePngFile(const Image& image, const std::string& path, std::string& reason);

}  // namespace engine
