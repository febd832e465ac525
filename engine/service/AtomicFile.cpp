#include "engine/service/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/service/RegularFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The rename itself is only durable once the folder's entry is on disk too.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // The new file is already in place by now, so a folder that cannot be opened does not fail the
    // save.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Renames without ever replacing `to`; false with errno set (EEXIST when `to` is taken).
bool renameWithoutReplacing(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL) return false;
#endif
    // The file system cannot refuse a replace by itself (or, in the browser, the C library has no
    // such rename): check first (one process owns the file).
    std::error_code failure;
    if (fs::exists(fs::symlink_status(to, failure))) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

std::string replaceProblem(const fs::path& file) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0) {
        if (errno == ENOENT) return {};
        return std::string("cannot look at it: ") + std::strerror(errno);
    }
    if (S_ISREG(status.st_mode)) return {};
    return std::string("not replaced: ") + describeFileKind(status.st_mode);
}

fs::path linkedSaveFile(const fs::path& file) {
    std::error_code failure;
    if (!fs::is_symlink(file, failure)) return file;
    const fs::path target = fs::canonical(file, failure);
    if (failure || !fs::is_regular_file(target, failure)) return file;
    return target;
}

bool replaceAtomically(const fs::path& file, const std::string& text, std::string& reason,
                       FileAccess access) {
    reason = replaceProblem(file);
    if (!reason.empty()) return false;
    std::string pattern = file.string() + kTemporarySuffix + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkostemp creates the name with O_CREAT | O_EXCL: a name that exists, a link included, is never
    // opened, but another name is tried.
    int fd = ::mkostemp(name.data(), O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        reason = std::string("cannot create a temporary file: ") + std::strerror(errno);
        return false;
    }
    constexpr mode_t kReadableByAll = 0644;
    if (access == FileAccess::ReadableByAll && ::fchmod(fd, kReadableByAll) != 0) {
        reason = std::string("cannot make the file readable: ") + std::strerror(errno);
        ::close(fd);
        ::unlink(name.data());
        return false;
    }
    std::FILE* out = ::fdopen(fd, "wb");
    if (!out) {
        reason = std::strerror(errno);
        ::close(fd);
        ::unlink(name.data());
        return false;
    }
    bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0 &&
                   ::fsync(fd) == 0;
    if (!written) reason = std::strerror(errno);
    if (std::fclose(out) != 0 && written) {
        written = false;
        reason = std::strerror(errno);
    }
    if (written && std::rename(name.data(), file.c_str()) != 0) {
        written = false;
        reason = std::strerror(errno);
    }
    if (!written) {
        ::unlink(name.data());
        return false;
    }
    syncFolder(file.parent_path());
    return true;
}

// Only one process writes the file, so at its start every temporary file of the file is one that a
// killed write left behind.
void removeStaleTemporaries(const fs::path& file) {
    const std::string prefix = file.filename().string() + kTemporarySuffix;
    constexpr std::size_t kRandomPart = 6;  // mkstemp's XXXXXX
    std::error_code failure;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(file.parent_path(), failure)) {
        const std::string name = entry.path().filename().string();
        // The exact length spares longer names that merely begin with the same prefix.
        if (name.size() != prefix.size() + kRandomPart || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::error_code ignored;
        // is_regular_file follows links, so a link to a file has to be ruled out separately.
        if (!entry.is_regular_file(ignored) || entry.is_symlink(ignored)) continue;
        if (fs::remove(entry.path(), ignored))
            log("%s: removed %s, left by an unfinished save", file.c_str(), name.c_str());
    }
}

std::optional<fs::path> moveAside(const fs::path& file) {
    for (int suffix = 1;; ++suffix) {
        fs::path aside = file;
        aside += ".corrupt-" + std::to_string(suffix);
        if (renameWithoutReplacing(file, aside)) return aside;
        if (errno != EEXIST) return std::nullopt;
    }
}

}  // namespace engine
