#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Reads outside files only when they are regular files of a bounded size: a folder, a FIFO (which
// would block), a device such as /dev/zero (which never ends) or an oversized file is refused with
// a reason instead of being read.
struct RegularFileRead {
    enum class Outcome { Missing, Read, Refused };
    Outcome outcome = Outcome::Missing;
    std::string bytes;
    std::string reason;  // why it was refused, without the file's name

    bool ok() const { return outcome == Outcome::Read; }
};

// Size limits of the files the game reads from outside, in bytes.
inline constexpr std::size_t kStoreFileLimit = std::size_t{1} << 20;    // 1 MiB
inline constexpr std::size_t kStageFileLimit = std::size_t{1} << 20;    // 1 MiB
inline constexpr std::size_t kScriptFileLimit = std::size_t{16} << 20;  // 16 MiB, scripts and solutions
inline constexpr std::size_t kAssetFileLimit = std::size_t{64} << 20;   // 64 MiB, pictures, sounds, fonts

RegularFileRead readRegularFile(const std::filesystem::path& file, std::size_t limit);

// Why a file of this kind (a stat's st_mode) is no regular file: "it is a device, not a regular file".
const char* describeFileKind(unsigned mode);

// "1 MiB", "16 MiB": a limit as the messages and the README state it.
std::string describeLimit(std::size_t limit);

}  // namespace engine
