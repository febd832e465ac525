#pragma once

#include <filesystem>
#include <string>

namespace engine {

// A write's temporary file is the file's name, this suffix and six random characters.
inline constexpr const char* kTemporarySuffix = ".tmp-";

// Writes `text` to a temporary file beside `file`, makes it durable and renames it over `file`,
// so a crash at any point leaves either the old or the new file. False with the reason otherwise.
bool replaceAtomically(const std::filesystem::path& file, const std::string& text, std::string& reason);

// Removes the temporary files that killed writes of `file` left behind: only regular files of
// `file`'s own temporary pattern. For the one writer of `file`, at its start.
void removeStaleTemporaries(const std::filesystem::path& file);

}  // namespace engine
