#include "engine/service/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

RegularFileRead refused(std::string reason) {
    RegularFileRead read;
    read.outcome = RegularFileRead::Outcome::Refused;
    read.reason = std::move(reason);
    return read;
}

}  // namespace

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
    if (limit % kMiB == 0) return std::to_string(limit / kMiB) + " MiB";
    return std::to_string(limit) + " bytes";
}

RegularFileRead readRegularFile(const std::filesystem::path& file, std::size_t limit) {
    // Non-blocking, so that opening a FIFO returns at once; the kind is checked on the open file.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return {};
        return refused(std::strerror(errno));
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) return refused(std::strerror(errno));
    if (!S_ISREG(status.st_mode)) return refused(describeFileKind(status.st_mode));
    const std::string tooLarge = "larger than the limit of " + describeLimit(limit);
    if (static_cast<std::size_t>(status.st_size) > limit) return refused(tooLarge);

    RegularFileRead read;
    read.bytes.reserve(static_cast<std::size_t>(status.st_size));
    char chunk[16384];
    for (;;) {
        const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return refused(std::string("read error: ") + std::strerror(errno));
        if (got == 0) break;
        // The file may have grown since it was measured.
        if (read.bytes.size() + static_cast<std::size_t>(got) > limit) return refused(tooLarge);
        read.bytes.append(chunk, static_cast<std::size_t>(got));
    }
    read.outcome = RegularFileRead::Outcome::Read;
    return read;
}

}  // namespace engine
