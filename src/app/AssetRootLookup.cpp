/*
 * Finds the asset root by trying two folders relative to the program and taking the first that has
 * an anim/ directory. File system errors in these checks count as "not found" and are not thrown.
 */
#include "app/AssetRootLookup.h"

namespace fs = std::filesystem;

bool looksLikeAssetRoot(const fs::path& root) {
    std::error_code ignored;
    return fs::is_directory(root / "anim", ignored);
}

AssetRootSearch findAssetRoot(const fs::path& programFolder, const fs::path& installedRootFromProgram,
                              const fs::path& buildTreeRootFromProgram) {
    std::string tried;
    for (const fs::path& relative : {installedRootFromProgram, buildTreeRootFromProgram}) {
        // "/opt/bin" with "../share/parcel-rush" becomes "/opt/share/parcel-rush"; only the text
        // is worked on, links are not followed.
        const fs::path candidate = (programFolder / relative).lexically_normal();
        if (looksLikeAssetRoot(candidate)) return {candidate, {}};
        tried += (tried.empty() ? "" : ", ") + candidate.string();
    }
    return {std::nullopt,
            "no asset root (no anim/ folder) in " + tried + "; build the game or pass --assets DIR"};
}

std::optional<fs::path> runningProgramFolder() {
    std::error_code failure;
    const fs::path program = fs::canonical("/proc/self/exe", failure);
    if (failure) return std::nullopt;
    return program.parent_path();
}
