#pragma once

#include <filesystem>
#include <system_error>

// A copy of the asset root `from` as `into`/assets, for a test that breaks one of its files: hard links
// where the file system allows (a file to be broken must be replaced, never written through its link).
inline std::filesystem::path copyOfAssets(const std::filesystem::path& from,
                                          const std::filesystem::path& into) {
    namespace fs = std::filesystem;
    const fs::path root = into / "assets";
    std::error_code failure;
    fs::copy(from, root, fs::copy_options::recursive | fs::copy_options::create_hard_links, failure);
    if (failure) {
        fs::remove_all(root);
        fs::copy(from, root, fs::copy_options::recursive);
    }
    return root;
}
