#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// A folder under `base`, made, so deep that a file `fileName` in it can be read and written but not
// renamed to a longer name (".corrupt-1" added goes past the 4095 bytes of a Linux path): a file that
// cannot be moved aside, for anyone, root included.
inline std::filesystem::path folderWhereLongerNamesDoNotFit(const std::filesystem::path& base,
                                                            const std::string& fileName) {
    constexpr std::size_t kPathLimit = 4095;  // bytes of a path Linux takes, without the end zero
    constexpr std::size_t kRoomLeft = 2;      // the file's path stays this much below the limit
    const std::size_t folderLength = kPathLimit - kRoomLeft - 1 - fileName.size();
    std::filesystem::path folder = base;
    while (folder.string().size() < folderLength) {
        const std::size_t left = folderLength - folder.string().size();  // with its "/"
        folder /= std::string(left > 250 ? 200 : left - 1, 'd');
    }
    std::filesystem::create_directories(folder);
    return folder;
}
