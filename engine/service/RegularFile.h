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
inline constexpr std::size_t kStoreFileLimit = std::size_t{1} << 20;               // 1 MiB
inline constexpr std::size_t kStageFileLimit = std::size_t{1} << 20;               // 1 MiB
inline constexpr std::size_t kControllerMappingsFileLimit = std::size_t{4} << 20;  // 4 MiB
inline constexpr std::size_t kScriptFileLimit = std::size_t{16} << 20;  // 16 MiB, scripts and solutions
inline constexpr std::size_t kAssetFileLimit = std::size_t{64} << 20;   // 64 MiB, pictures, sounds, fonts

RegularFileRead readRegularFile(const std::filesystem::path& file, std::size_t limit);

// A file opened by the same rules, for readers that need only a part of it or read it into a
// buffer of their own. Closed with the handle.
class RegularFileHandle {
public:
    static RegularFileHandle open(const std::filesystem::path& file, std::size_t limit);
    RegularFileHandle(RegularFileHandle&& other) noexcept;
    RegularFileHandle& operator=(RegularFileHandle&& other) noexcept;
    RegularFileHandle(const RegularFileHandle&) = delete;
    RegularFileHandle& operator=(const RegularFileHandle&) = delete;
    ~RegularFileHandle();

    RegularFileRead::Outcome outcome() const { return outcome_; }  // Read: it is open
    bool ok() const { return outcome_ == RegularFileRead::Outcome::Read; }
    const std::string& reason() const { return reason_; }

    // Reads the first `count` bytes (all of them by default) into `into`, which ends up holding
    // what was read; an empty reason, or why it failed (a read error, or it grew past its limit).
    template <class Bytes>
    std::string readStart(Bytes& into, std::size_t count = kWhole) {
        into.resize(count < size_ ? count : size_);
        std::size_t got = 0;
        std::string failure = readAt(reinterpret_cast<char*>(into.data()), into.size(), got);
        into.resize(got);
        if (!failure.empty() || count <= size_) return failure;
        // The file may have grown since it was measured.
        char more[16384];
        for (;;) {
            failure = readAt(more, sizeof more, got);
            if (!failure.empty() || got == 0) return failure;
            if (into.size() + got > limit_) return tooLarge();
            into.insert(into.end(), more, more + got);
        }
    }
    // Hands the open file over: the caller closes the descriptor (−1 when it is not open).
    int releaseDescriptor();

private:
    static constexpr std::size_t kWhole = static_cast<std::size_t>(-1);
    RegularFileHandle() = default;
    // Reads up to `count` bytes at the file's position, retrying when interrupted or short.
    std::string readAt(char* into, std::size_t count, std::size_t& got);
    std::string tooLarge() const;

    int fd_ = -1;
    RegularFileRead::Outcome outcome_ = RegularFileRead::Outcome::Missing;
    std::string reason_;
    std::size_t size_ = 0;
    std::size_t limit_ = 0;
};

// Why a file of this kind (a stat's st_mode) is no regular file: "it is a device, not a regular file".
const char* describeFileKind(unsigned mode);

// "1 MiB", "16 MiB": a limit as the messages and the README state it.
std::string describeLimit(std::size_t limit);

}  // namespace engine
