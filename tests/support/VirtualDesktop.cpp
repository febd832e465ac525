#include "support/VirtualDesktop.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace support {

namespace {

constexpr const char* kServer = "Xvfb";
constexpr const char* kWindowManager = "openbox";
// How long a tool may take to say it is up before the start counts as failed: far beyond what it
// needs on a loaded machine, only there so that a broken tool fails the test instead of hanging it.
constexpr int kStartBoundMilliseconds = 60000;

std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void restoreEnvironment(const char* name, const std::optional<std::string>& value) {
    if (value) {
        ::setenv(name, value->c_str(), 1);
    } else {
        ::unsetenv(name);
    }
}

std::string pathOf(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::string candidate = folder + "/" + tool;
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

// Starts `args` with nothing on its standard streams; `keepOpen` stays open in it (-1: none).
pid_t spawn(const std::vector<std::string>& args, int keepOpen) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const std::string program = pathOf(args[0]);
    const pid_t child = ::fork();
    if (child != 0) return child;
    const int nothing = ::open("/dev/null", O_RDWR);
    ::dup2(nothing, STDIN_FILENO);
    ::dup2(nothing, STDOUT_FILENO);
    ::dup2(nothing, STDERR_FILENO);
    for (int fd = STDERR_FILENO + 1; fd < 1024; ++fd) {
        if (fd != keepOpen) ::close(fd);
    }
    ::execv(program.c_str(), argv.data());
    _exit(127);
}

// Waits for `fd` to be readable, within the bound.
bool readable(int fd) {
    pollfd ready{fd, POLLIN, 0};
    int result = 0;
    do {
        result = ::poll(&ready, 1, kStartBoundMilliseconds);
    } while (result < 0 && errno == EINTR);
    return result > 0 && (ready.revents & POLLIN);
}

void stop(pid_t& process) {
    if (process <= 0) return;
    ::kill(process, SIGTERM);
    int status = 0;
    while (::waitpid(process, &status, 0) < 0 && errno == EINTR) {
    }
    process = -1;
}

}  // namespace

std::string VirtualDesktop::missingTool() {
    for (const char* tool : {kServer, kWindowManager}) {
        if (pathOf(tool).empty()) return tool;
    }
    return "";
}

std::unique_ptr<VirtualDesktop> VirtualDesktop::start(int width, int height, std::string& whyNot) {
    std::unique_ptr<VirtualDesktop> desktop(new VirtualDesktop());
    desktop->displayBefore_ = environmentValue("DISPLAY");
    desktop->videoDriverBefore_ = environmentValue("SDL_VIDEODRIVER");
    if (!desktop->startServer(width, height, whyNot)) return nullptr;
    ::setenv("DISPLAY", desktop->display_.c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    if (!desktop->startWindowManager(whyNot)) return nullptr;
    return desktop;
}

// The server picks a display number no other server holds and writes it to a pipe once it takes
// connections.
bool VirtualDesktop::startServer(int width, int height, std::string& whyNot) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        whyNot = "no pipe for Xvfb";
        return false;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_ = spawn(
        {kServer, "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0", screen, "-nolisten", "tcp"},
        pipeEnds[1]);
    ::close(pipeEnds[1]);
    std::string number;
    char c = 0;
    while (readable(pipeEnds[0]) && ::read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(pipeEnds[0]);
    if (number.empty()) {
        whyNot = "Xvfb did not start";
        return false;
    }
    display_ = ":" + number;
    return true;
}

// openbox runs its start-up command once it manages the screen; the command writes to a FIFO.
bool VirtualDesktop::startWindowManager(std::string& whyNot) {
    const std::string ready = (folder_.path() / "ready").string();
    const int fifo = ::mkfifo(ready.c_str(), 0600) == 0 ? ::open(ready.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    if (fifo < 0) {
        whyNot = "no FIFO for openbox's start-up";
        return false;
    }
    windowManager_ =
        spawn({kWindowManager, "--sm-disable", "--startup", "sh -c 'echo up > " + ready + "'"}, -1);
    const bool up = readable(fifo);
    ::close(fifo);
    if (!up) whyNot = "openbox did not start";
    return up;
}

VirtualDesktop::~VirtualDesktop() {
    stop(windowManager_);
    stop(server_);
    restoreEnvironment("DISPLAY", displayBefore_);
    restoreEnvironment("SDL_VIDEODRIVER", videoDriverBefore_);
}

void startDesktopForTest(int width, int height, std::unique_ptr<VirtualDesktop>& desktop) {
    desktop.reset();
    const std::string missing = VirtualDesktop::missingTool();
    if (!missing.empty()) GTEST_SKIP() << missing << " is not installed (scripts/setup.sh installs it)";
    std::string whyNot;
    desktop = VirtualDesktop::start(width, height, whyNot);
    ASSERT_TRUE(desktop) << whyNot;
}

}  // namespace support
