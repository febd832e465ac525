#include "engine/service/SetAside.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Renames without ever replacing `to`; false with errno set (EEXIST when `to` is taken).
bool renameWithoutReplacing(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL) return false;
#endif
    // The file system cannot refuse a replace by itself (or, in the browser, the C library has no
    // such rename): check first (one process owns the data folder).
    std::error_code failure;
    if (fs::exists(fs::symlink_status(to, failure))) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

SetAsideResult setAside(const fs::path& file) {
    for (int suffix = 1;; ++suffix) {
        fs::path aside = file;
        aside += ".corrupt-" + std::to_string(suffix);
        if (renameWithoutReplacing(file, aside)) return {aside, {}};
        if (errno != EEXIST) return {std::nullopt, std::strerror(errno)};
    }
}

}  // namespace engine
