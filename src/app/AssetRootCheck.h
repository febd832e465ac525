#pragma once

#include <string>

// Checks the asset root that FileUtils reads from against the manifest built into the game: every
// sheet must read and name the frames the game draws, and every picture, font, sound and stage file
// must be there and load. Returns one line naming the first file that is missing or broken and why,
// or nothing when all are sound.
std::string assetRootProblem();
