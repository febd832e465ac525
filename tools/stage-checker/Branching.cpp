#include "Branching.h"

#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <stdexcept>

#include "engine/platform/StopSignals.h"
#include "replay/GameSession.h"

namespace branching {

namespace {

// One counter in memory shared with every copy made after it.
std::atomic<long>* sharedFrameCounter() {
    // Mapped once, on the first call. Ordinary memory would be duplicated by fork, and frames
    // counted in a copy would never show up in the parent.
    static std::atomic<long>* counter = [] {
        void* memory = mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE,
                            MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) throw std::runtime_error("cannot share the frame counter between copies");
        return new (memory) std::atomic<long>(0);
    }();
    return counter;
}

// Holds SIGINT and SIGTERM back while it lives; outside() is the mask to wait with, which lets them in.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t stops;
        sigemptyset(&stops);
        sigaddset(&stops, SIGINT);
        sigaddset(&stops, SIGTERM);
        sigprocmask(SIG_BLOCK, &stops, &outside_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &outside_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;
    const sigset_t& outside() const { return outside_; }

private:
    sigset_t outside_;
};

// Crosses the pipe as its raw bytes, so it may hold plain values only, no pointers or strings.
struct TrialReport {
    int kind;
    int frame;
    float x;
};

void writeAll(int fd, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // write may take only part of the data, so the loop goes on from where it stopped. A copy
        // that cannot deliver its result ends with status 3, which the parent turns into an
        // exception.
        ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) _exit(3);
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

void checkChildStatus(int status) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    char reason[96];
    if (WIFSIGNALED(status)) {
        std::snprintf(reason, sizeof reason, "a copy of the game died of signal %d (%s)", WTERMSIG(status),
                      strsignal(WTERMSIG(status)));
    } else {
        std::snprintf(reason, sizeof reason, "a copy of the game ended with status %d", WEXITSTATUS(status));
    }
    throw std::runtime_error(reason);
}

// A copy takes only the thread that forks: with another thread (a sound device, say) the copy could
// stop on a lock that thread held, and would not be an exact copy of the game.
void requireSingleThread() {
    std::error_code failure;
    const auto threads = std::distance(std::filesystem::directory_iterator("/proc/self/task", failure),
                                       std::filesystem::directory_iterator());
    // When the thread list cannot be read, the check is passed over instead of stopping the run.
    if (!failure && threads > 1) {
        throw std::runtime_error("the game runs " + std::to_string(threads) +
                                 " threads; copies of it would not be exact (is a sound device open?)");
    }
}

// Forks; the child runs `child` and ends with status 0 without running any clean-up of the parent's.
pid_t forkChild(int& readEnd, const std::function<void(int writeEnd)>& child) {
    // The counter must be mapped before the fork; a copy that made its own mapping would count
    // apart from the parent.
    sharedFrameCounter();
    requireSingleThread();
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
    // Empties the output buffers first, since text still waiting in them would be duplicated into
    // the child and could be printed twice.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error(std::string("cannot copy the game (fork): ") + std::strerror(errno));
    if (pid == 0) {
        close(ends[0]);
        child(ends[1]);
        close(ends[1]);
        _exit(0);
    }
    // The parent must give up its write end, or reading would never come to the end of the data
    // after the child has closed its own.
    close(ends[1]);
    readEnd = ends[0];
    return pid;
}

}  // namespace

long framesSimulated() {
    return sharedFrameCounter()->load();
}

void countFrame() {
    // Relaxed order is enough because the count guards no other data; the addition itself is still
    // atomic across processes.
    sharedFrameCounter()->fetch_add(1, std::memory_order_relaxed);
}

void stopIfSignalled() {
    if (const int signal = engine::stopSignalReceived()) throw Stopped{signal};
}

std::vector<std::string> runInCopies(std::size_t count, const std::function<std::string(std::size_t)>& work,
                                     int jobs) {
    struct Copy {
        pid_t pid;
        std::size_t index;
        int fd;
        std::string data;
    };
    std::vector<std::string> results(count);
    std::vector<Copy> running;
    // A stop signal goes to every copy (a terminal's Ctrl-C has reached them already, a kill of this
    // process alone has not); this process ends once they have.
    auto stopIfSignalledWithCopies = [&] {
        const int signal = engine::stopSignalReceived();
        if (!signal) return;
        for (const Copy& copy : running) kill(copy.pid, signal);
        for (const Copy& copy : running) {
            close(copy.fd);
            while (waitpid(copy.pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        throw Stopped{signal};
    };
    // Reads whatever the copies have written; a copy whose pipe closed has ended and is reaped.
    auto collect = [&] {
        std::vector<pollfd> fds;
        for (const Copy& copy : running) fds.push_back({copy.fd, POLLIN, 0});
        // The stop signals are let in only while waiting, so one that comes just before the wait
        // still ends it.
        SignalsHeld held;
        stopIfSignalledWithCopies();
        if (ppoll(fds.data(), fds.size(), nullptr, &held.outside()) < 0) {
            if (errno == EINTR) return;
            throw std::runtime_error(std::string("cannot wait for the copies of the game: ") +
                                     std::strerror(errno));
        }
        for (std::size_t i = fds.size(); i-- > 0;) {
            if (fds[i].revents == 0) continue;
            Copy& copy = running[i];
            char buffer[4096];
            ssize_t got = read(copy.fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got > 0) {
                copy.data.append(buffer, static_cast<std::size_t>(got));
                continue;
            }
            close(copy.fd);
            int status = 0;
            while (waitpid(copy.pid, &status, 0) < 0 && errno == EINTR) {
            }
            results[copy.index] = std::move(copy.data);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            stopIfSignalledWithCopies();  // a copy stopped by the same Ctrl-C did not fail
            checkChildStatus(status);
        }
    };
    for (std::size_t i = 0; i < count; ++i) {
        while (static_cast<int>(running.size()) >= std::max(1, jobs)) collect();
        stopIfSignalledWithCopies();
        int readEnd = -1;
        pid_t pid = forkChild(readEnd, [&](int writeEnd) {
            std::string result;
            try {
                result = work(i);
            } catch (const Stopped& stopped) {
                _exit(engine::exitStatusForSignal(stopped.signal));
            } catch (const std::exception& error) {
                std::fprintf(stderr, "stage-checker: %s\n", error.what());
                _exit(4);
            }
            writeAll(writeEnd, result.data(), result.size());
        });
        running.push_back({pid, i, readEnd, {}});
    }
    while (!running.empty()) collect();
    return results;
}

std::vector<Outcome> runTrials(GameSession& session, const std::vector<Trial>& trials, int lastFrame,
                               int jobs) {
    const std::vector<std::string> reports = runInCopies(
        trials.size(),
        [&](std::size_t i) {
            // Runs in the copy, so the events land in the copy's session and the next trial starts
            // from the untouched one.
            for (const ScriptEvent& event : trials[i]) session.inject(event);
            const Outcome outcome = session.runUntilOutcome(lastFrame);
            const TrialReport report{static_cast<int>(outcome.kind), outcome.frame, outcome.x};
            return std::string(reinterpret_cast<const char*>(&report), sizeof report);
        },
        jobs);
    std::vector<Outcome> outcomes(trials.size());
    for (std::size_t i = 0; i < trials.size(); ++i) {
        if (reports[i].size() != sizeof(TrialReport))
            throw std::runtime_error("a copy of the game reported nothing");
        TrialReport report;
        std::memcpy(&report, reports[i].data(), sizeof report);
        outcomes[i].kind = static_cast<Outcome::Kind>(report.kind);
        outcomes[i].frame = report.frame;
        outcomes[i].x = report.x;
    }
    return outcomes;
}

}  // namespace branching
