#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// A write's temporary file is the file's name, this suffix and six random characters.
inline constexpr const char* kTemporarySuffix = ".tmp-";

// Writes `text` to a temporary file beside `file`, makes it durable and renames it over `file`,
// so a crash at any point leaves either the old or the new file. False with the reason otherwise.
// Only a regular file is replaced: a `file` that is a symbolic link, a device, a FIFO or a folder is
// refused (the rename would put a file in its place: as root, `/dev/null` would stop being a
// device). The temporary file is made new (never an existing name, never through a link).
// The new file is the user's own (mode 0600: saves and settings), or readable by all (0644: files
// made to be shared, such as a recorded solution).
enum class FileAccess { Private, ReadableByAll };
bool replaceAtomically(const std::filesystem::path& file, const std::string& text, std::string& reason,
                       FileAccess access = FileAccess::Private);

// Why replaceAtomically would refuse `file` ("not replaced: it is a device, not a regular file");
// empty when `file` is missing or a regular file. For a writer that should refuse before it works.
std::string replaceProblem(const std::filesystem::path& file);

// The file a save of the player's own (the store, the settings) replaces: where a symbolic link to a
// regular file leads, so that a save the player keeps elsewhere through a link stays linked and saved.
// Anything else is `file` itself, for replaceAtomically to take or refuse.
std::filesystem::path linkedSaveFile(const std::filesystem::path& file);

// Removes the temporary files that killed writes of `file` left behind: only regular files of
// `file`'s own temporary pattern. For the one writer of `file`, at its start.
void removeStaleTemporaries(const std::filesystem::path& file);

// Moves an unreadable `file` aside, to keep it for the player: to `file`.corrupt-1 (or -2, -3, … the
// first name not taken; never replacing one). The new name, or none with errno set when it cannot be
// moved (then the file stays as it is, and its writer must not replace it).
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file);

}  // namespace engine
