/*
 * Runs another program through fork and execv, gathers its output and error output over two pipes,
 * and turns its end into a status. The public functions differ in the callback and group they hand
 * to run(); drain() calls that back after each read of error output, so a signal goes out while
 * the reading continues. The child is reaped only after both pipes have ended, so its pid cannot
 * pass to another process while a callback may still signal it.
 */
#include "support/ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

namespace support {

namespace {

enum class Group { Shared, Own };

[[noreturn]] void execInChild(const std::string& program, const std::vector<std::string>& args, int outFd,
                              int errFd, Group group) {
    if (group == Group::Own) ::setpgid(0, 0);
    const int nothing = ::open("/dev/null", O_RDONLY);
    ::dup2(nothing, STDIN_FILENO);
    ::dup2(outFd, STDOUT_FILENO);
    ::dup2(errFd, STDERR_FILENO);
    // The pointers borrow the strings' own storage, which stays in place until execv replaces the
    // process. execv needs the closing null and does not search PATH.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered stdio that fork
    // copied from the parent, which would otherwise run or be written twice.
    _exit(127);
}

// Reads both pipes to their ends; `onErr` sees the error output after every read from it.
template <class OnErr>
void drain(int outFd, int errFd, ProgramResult& result, OnErr onErr) {
    // Both pipes are watched together: reading one to its end first could block forever once the
    // child fills the other.
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    int open = 2;
    char chunk[4096];
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        for (pollfd& fd : fds) {
            // A closed write end also sets revents, so the read below returns 0 and the pipe is
            // retired.
            if (fd.fd < 0 || fd.revents == 0) continue;
            const ssize_t got = ::read(fd.fd, chunk, sizeof chunk);
            if (got <= 0) {
                ::close(fd.fd);
                // poll ignores negative descriptors, so a finished pipe stays in the array without
                // waking the loop.
                fd.fd = -1;
                --open;
                continue;
            }
            std::string& text = &fd == &fds[0] ? result.out : result.err;
            text.append(chunk, static_cast<std::size_t>(got));
            if (&fd == &fds[1]) onErr();
        }
    }
}

template <class OnErr>
ProgramResult run(const std::string& program, const std::vector<std::string>& args, OnErr onErr,
                  Group group = Group::Shared) {
    ProgramResult result;
    int out[2], err[2];
    // On failure the status keeps its initial -1 and no child is started.
    if (::pipe(out) != 0 || ::pipe(err) != 0) return result;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        ::close(err[0]);
        execInChild(program, args, out[1], err[1], group);
    }
    // Here too, so that the group exists before any signal is sent to it.
    if (group == Group::Own) ::setpgid(child, child);
    ::close(out[1]);
    ::close(err[1]);
    drain(out[0], err[0], result, [&] { onErr(child, result.err); });
    int status = 0;
    ::waitpid(child, &status, 0);
    constexpr int kSignalStatusBase = 128;
    // For example, an end by SIGTERM (15) gives 143.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : kSignalStatusBase + WTERMSIG(status);
    return result;
}

}  // namespace

std::vector<std::string> ProgramResult::errLinesStartingWith(const std::string& prefix) const {
    std::vector<std::string> lines;
    std::istringstream in(err);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    }
    return lines;
}

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args) {
    return run(program, args, [](pid_t, const std::string&) {});
}

ProgramResult runProgramSignalledAfter(const std::string& program, const std::vector<std::string>& args,
                                       const std::string& cue, int signal) {
    // The error text only grows, so the cue matches again after every later read; the flag limits
    // this to one signal.
    bool sent = false;
    return run(program, args, [&](pid_t child, const std::string& err) {
        if (sent || err.find(cue) == std::string::npos) return;
        ::kill(child, signal);
        sent = true;
    });
}

ProgramResult runProgramGroupSignalledAfter(const std::string& program, const std::vector<std::string>& args,
                                            const std::string& cue, int signal) {
    // A negative pid makes kill address the process group, whose id is the child's pid after
    // setpgid.
    bool sent = false;
    return run(
        program, args,
        [&](pid_t child, const std::string& err) {
            if (sent || err.find(cue) == std::string::npos) return;
            ::kill(-child, signal);
            sent = true;
        },
        Group::Own);
}

}  // namespace support
