/*
 * Opens a file, checks on the open descriptor that it is a regular file within the limit, and
 * reads it. The handle owns the descriptor from open() until it is closed, moved or released, and
 * carries the outcome and the reason along with it. readRegularFile is the whole path in one call:
 * open, copy the outcome, and read the bytes only when the outcome is Read.
 */
#include "engine/service/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

const char* describeFileKind(unsigned mode) {
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    if (S_ISLNK(mode)) return "it is a symbolic link, not a regular file";
    return "it is not a regular file";
}

std::string describeLimit(std::size_t limit) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    // Only whole multiples are given in MiB: 4194304 becomes "4 MiB", while 1500000 stays "1500000
    // bytes".
    if (limit % kMiB == 0) return std::to_string(limit / kMiB) + " MiB";
    return std::to_string(limit) + " bytes";
}

RegularFileHandle RegularFileHandle::open(const std::filesystem::path& file, std::size_t limit) {
    RegularFileHandle handle;
    handle.limit_ = limit;
    // A descriptor that is already open moves out with the refused handle, whose destructor closes
    // it.
    auto refuse = [&handle](std::string reason) {
        handle.outcome_ = RegularFileRead::Outcome::Refused;
        handle.reason_ = std::move(reason);
        return std::move(handle);
    };
    // Non-blocking, so that opening a FIFO returns at once; the kind is checked on the open file.
    handle.fd_ = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle.fd_ < 0) {
        // The handle still has its default outcome, Missing, and an empty reason, so callers can
        // tell an absent file from a refused one.
        if (errno == ENOENT) return handle;
        return refuse(std::strerror(errno));
    }
    struct stat status {};
    if (::fstat(handle.fd_, &status) != 0) return refuse(std::strerror(errno));
    if (!S_ISREG(status.st_mode)) return refuse(describeFileKind(status.st_mode));
    // A file of exactly the limit passes. This is the size at opening; readStart checks the limit
    // again if the file has grown by the time it is read whole.
    if (static_cast<std::size_t>(status.st_size) > limit) return refuse(handle.tooLarge());
    handle.size_ = static_cast<std::size_t>(status.st_size);
    handle.outcome_ = RegularFileRead::Outcome::Read;
    return handle;
}

// The source is left with -1, so that one handle alone closes the descriptor.
RegularFileHandle::RegularFileHandle(RegularFileHandle&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      outcome_(other.outcome_),
      reason_(std::move(other.reason_)),
      size_(other.size_),
      limit_(other.limit_) {}

RegularFileHandle& RegularFileHandle::operator=(RegularFileHandle&& other) noexcept {
    if (this == &other) return *this;
    // The descriptor held so far is closed before it is overwritten, or it would leak.
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    outcome_ = other.outcome_;
    reason_ = std::move(other.reason_);
    size_ = other.size_;
    limit_ = other.limit_;
    return *this;
}

RegularFileHandle::~RegularFileHandle() {
    if (fd_ >= 0) ::close(fd_);
}

int RegularFileHandle::releaseDescriptor() {
    return std::exchange(fd_, -1);
}

std::string RegularFileHandle::readAt(char* into, std::size_t count, std::size_t& got) {
    got = 0;
    // A read may return less than asked: for 100 bytes, 60 and then 40 take two rounds. Without an
    // error, got below count means the end of the file was reached.
    while (got < count) {
        const ssize_t read = ::read(fd_, into + got, count - got);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) return std::string("read error: ") + std::strerror(errno);
        if (read == 0) break;
        got += static_cast<std::size_t>(read);
    }
    return {};
}

std::string RegularFileHandle::tooLarge() const {
    return "larger than the limit of " + describeLimit(limit_);
}

RegularFileRead readRegularFile(const std::filesystem::path& file, std::size_t limit) {
    RegularFileHandle handle = RegularFileHandle::open(file, limit);
    RegularFileRead read;
    read.outcome = handle.outcome();
    read.reason = handle.reason();
    if (!handle.ok()) return read;
    read.reason = handle.readStart(read.bytes);
    // After a failed read, bytes may still hold the part that was read, so callers must go by the
    // outcome.
    if (!read.reason.empty()) read.outcome = RegularFileRead::Outcome::Refused;
    return read;
}

}  // namespace engine
