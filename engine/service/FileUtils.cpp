/*
 * Turns relative asset names into paths under one root, and opens or reads the files there.
 * Checks, opening and reading all go through fullPathForFilename, which judges the name as text
 * first and then where its links really lead. The root must be set before, or every name is
 * refused. Failures come back as text naming the asset; reading builds on opening and passes its
 * error on.
 */
#include "engine/service/FileUtils.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/service/RegularFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// "/a/b/" and "/a/b" name the same folder; comparisons below work on the second form.
fs::path withoutTrailingSeparator(const fs::path& path) {
    return !path.has_filename() && path.has_parent_path() && path != path.root_path() ? path.parent_path()
                                                                                      : path;
}

bool isInside(const fs::path& path, const fs::path& folder) {
    const fs::path base = withoutTrailingSeparator(folder);
    // Whole path components are compared, not characters: /share/game2/a is not inside
    // /share/game, as "game2" differs from "game". The folder itself counts as inside.
    return std::mismatch(base.begin(), base.end(), path.begin(), path.end()).first == base.end();
}

// The asset root's fonts, and the system's beside the root (/usr/share/fonts for /usr/share/GAME).
constexpr const char* kFontFolder = "fonts";

// The one link that may lead out of the root: a system install links its fonts to the system's
// packaged copies. So a link in the root's own font folder (not a folder link: that folder must be
// the root's) may lead to a regular file in the font folder of the share folder the root stands in.
bool isSystemFontLink(const fs::path& full, const fs::path& realRoot, const fs::path& realFull) {
    std::error_code failure;
    if (!fs::is_symlink(fs::symlink_status(full, failure))) return false;
    // The resolved parent must be exactly the root's font folder, so a link in a subfolder of it
    // does not qualify, nor one reached through a linked folder.
    const fs::path realFolder = fs::weakly_canonical(full.parent_path(), failure);
    if (failure || realFolder != realRoot / kFontFolder) return false;
    const fs::path systemFonts = fs::weakly_canonical(realRoot.parent_path() / kFontFolder, failure);
    return !failure && isInside(realFull, systemFonts) && fs::is_regular_file(realFull, failure);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setAssetRoot(const fs::path& root) {
    // An empty root stays empty, which fullPathForFilename refuses, rather than becoming a path
    // made from the working folder.
    root_ = root.empty() ? fs::path() : withoutTrailingSeparator(fs::absolute(root).lexically_normal());
}

std::optional<fs::path> FileUtils::fullPathForFilename(const std::string& relativePath) const {
    std::string ignored;
    return fullPathForFilename(relativePath, &ignored);
}

std::optional<fs::path> FileUtils::fullPathForFilename(const std::string& relativePath,
                                                       std::string* error) const {
    auto refuse = [&](const char* reason) -> std::optional<fs::path> {
        *error = "'" + relativePath + "': " + reason;
        return std::nullopt;
    };
    if (root_.empty()) return refuse("no asset root is set");
    const fs::path relative(relativePath);
    if (relativePath.empty()) return refuse("empty path");
    if (relative.has_root_path()) return refuse("absolute paths are refused; asset paths are relative");
    const fs::path normal = relative.lexically_normal();
    // Normalising leaves ".." only at the front of a relative path, so the first component
    // decides: "a/../b" becomes "b" and passes, "a/../../b" becomes "../b" and is refused.
    if (*normal.begin() == "..") return refuse("the path leaves the asset root");

    const fs::path full = root_ / normal;
    std::error_code failure;
    // The root is resolved too, so a root that is itself reached through a link still matches its
    // files. Parts that do not exist are no failure here; a missing asset shows up when it is
    // opened.
    const fs::path realRoot = fs::weakly_canonical(root_, failure);
    const fs::path realFull = failure ? fs::path() : fs::weakly_canonical(full, failure);
    if (failure) {
        *error = "'" + relativePath + "': " + failure.message();
        return std::nullopt;
    }
    if (!isInside(realFull, realRoot) && !isSystemFontLink(full, realRoot, realFull))
        return refuse("a symbolic link leads out of the asset root");
    // The path goes back with its links unresolved, and it may name nothing or a folder.
    return full;
}

bool FileUtils::isFileExist(const std::string& relativePath) const {
    auto full = fullPathForFilename(relativePath);
    std::error_code failure;
    return full && fs::is_regular_file(*full, failure);
}

FileUtils::OpenResult FileUtils::openFile(const std::string& relativePath, std::size_t limit) const {
    OpenResult result;
    auto full = fullPathForFilename(relativePath, &result.error);
    if (!full) return result;
    result.fullPath = *full;
    RegularFileHandle file = RegularFileHandle::open(*full, limit);
    if (!file.ok()) {
        const std::string reason =
            file.outcome() == RegularFileRead::Outcome::Missing ? "No such file or directory" : file.reason();
        result.error = "'" + relativePath + "' (" + full->string() + "): " + reason;
        return result;
    }
    result.file.emplace(std::move(file));
    return result;
}

FileUtils::ReadResult FileUtils::getFileData(const std::string& relativePath, std::size_t limit,
                                             std::size_t count) const {
    ReadResult result;
    // The limit applies to opening and the count only to reading, so asking for a few bytes does
    // not lift the limit.
    OpenResult open = openFile(relativePath, limit);
    if (!open.file) {
        result.error = std::move(open.error);
        return result;
    }
    const std::string failure = open.file->readStart(result.bytes, count);
    if (!failure.empty()) {
        // A failed result carries no partial bytes.
        result.bytes.clear();
        result.error = "'" + relativePath + "' (" + open.fullPath.string() + "): " + failure;
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace engine
