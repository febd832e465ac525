#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/service/RegularFile.h"

namespace engine {

// Reads assets from the asset root. Paths are relative to the root and may never leave it.
class FileUtils {
public:
    static FileUtils* getInstance();

    void setAssetRoot(const std::filesystem::path& root);
    const std::filesystem::path& getAssetRoot() const { return root_; }

    // The absolute path of an asset, or nothing when the path is absolute or would leave the root,
    // by ".." segments or by a symbolic link that points out of it. One link may: a font of the root's
    // fonts/ folder linked to a file in the system's fonts/ beside the root (the share folder's, as
    // /usr/share/fonts for /usr/share/GAME), where a system install takes its fonts from.
    std::optional<std::filesystem::path> fullPathForFilename(const std::string& relativePath) const;
    // The same; when refused, `error` names the path and the reason.
    std::optional<std::filesystem::path> fullPathForFilename(const std::string& relativePath,
                                                             std::string* error) const;
    bool isFileExist(const std::string& relativePath) const;

    struct ReadResult {
        bool ok = false;
        std::vector<unsigned char> bytes;
        std::string error;  // names the file and the reason when !ok
    };
    // Only a regular file of at most `limit` bytes is read (see RegularFile.h); `count`, when
    // given, reads only the first bytes.
    ReadResult getFileData(const std::string& relativePath, std::size_t limit = kAssetFileLimit,
                           std::size_t count = static_cast<std::size_t>(-1)) const;

    struct OpenResult {
        std::optional<RegularFileHandle> file;  // open, when there is one
        std::filesystem::path fullPath;
        std::string error;  // names the file and the reason when it is not open
    };
    // The asset opened by the same rules, for readers that take only what they need of it.
    OpenResult openFile(const std::string& relativePath, std::size_t limit = kAssetFileLimit) const;

private:
    std::filesystem::path root_;
};

}  // namespace engine
