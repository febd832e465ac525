#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Where the desktop program reads its assets when no --assets DIR is given: first the installed share
// folder beside the program (bin/../share/parcel-rush), then the build tree's asset root. Both are
// paths relative to the program's own folder, so a moved install or build tree still finds them.
struct AssetRootSearch {
    std::optional<std::filesystem::path> root;
    std::string error;  // names every folder tried when none holds an asset root
};

// An asset root holds the sheets; anything else is a wrong --assets or an unbuilt tree.
bool looksLikeAssetRoot(const std::filesystem::path& root);

AssetRootSearch findAssetRoot(const std::filesystem::path& programFolder,
                              const std::filesystem::path& installedRootFromProgram,
                              const std::filesystem::path& buildTreeRootFromProgram);

// The folder of the running program file (links resolved); nothing where the system cannot tell.
std::optional<std::filesystem::path> runningProgramFolder();
