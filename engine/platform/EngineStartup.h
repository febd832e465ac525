#pragma once

#include <filesystem>

#include "engine/platform/GLView.h"

namespace engine {

// Brings the engine up for a program that drives frames itself (tests, tools): the store on
// `dataFolder`, assets from `assetRoot`, the view opened and handed to the Director with the 960 × 640
// design resolution. The view, or nullptr (logged) when it cannot open. shutdownEngine() undoes it.
GLView* startEngine(const ViewOptions& view, const std::filesystem::path& assetRoot,
                    const std::filesystem::path& dataFolder);

}  // namespace engine
