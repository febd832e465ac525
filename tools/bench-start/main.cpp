// bench-start: runs the real programs as a player or a tool would and prints, from the kernel's
// figures for each child process (wait4: wall time from fork to exit, user + system CPU, peak RSS):
//   - exec to the first title frame: `parcel-rush --frames 1 --screenshot FILE@0` headless, and in a
//     window when an X display is there (DISPLAY, e.g. Xvfb). The game writes the screenshot right
//     after it has drawn and presented its first frame; the time is taken when the file is created (inotify),
//     so it includes reading the frame back (a few ms) but not the shut-down, which is shown apart
//     (exec to exit); median and best of several starts;
//   - the idle title in a window for 600 frames (10 s at 60 frames a second): the frames drawn a
//     second, the CPU per drawn frame and the CPU share (a machine too busy to draw 60 a second shows
//     a lower share for fewer frames, so the figure per frame is the one to compare);
//   - peak memory of the title (1,200 frames), of a whole drawn stage 20 run with its solution, and
//     of `stage-checker --report`.
// Usage: bench-start [--starts N] [--game FILE] [--checker FILE] [--assets DIR]
//   (default: 9 starts of this build's programs and assets; the options measure another build)
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kTitleFrames = 1200;
constexpr int kPollMs = 1;               // how often the start-up watch looks at the child
constexpr int kWindowTitleFrames = 600;  // 10 s at 60 frames a second

struct ChildFigures {
    bool ok = false;
    double firstFileMs = -1;  // when the watched file was created
    double wallMs = 0;
    double cpuMs = 0;
    double peakMb = 0;
};

double nowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// Whether `name` is among the creations the watch reports now (it waits up to kPollMs for one).
bool sawCreation(int watch, const std::string& name) {
    pollfd ready{watch, POLLIN, 0};
    if (poll(&ready, 1, kPollMs) <= 0) return false;
    alignas(inotify_event) char buffer[4096];
    const ssize_t length = read(watch, buffer, sizeof buffer);
    for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && name == event->name) return true;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    return false;
}

// Runs the program with its output to `output` (or /dev/null) and waits for it; with a folder and a
// name, also takes the time at which the program creates that file there.
ChildFigures run(const std::vector<std::string>& args, const std::string& output = "/dev/null",
                 const std::string& watchedFolder = "", const std::string& watchedName = "") {
    ChildFigures figures;
    const int watch = watchedFolder.empty() ? -1 : inotify_init1(IN_CLOEXEC);
    if (watch >= 0) inotify_add_watch(watch, watchedFolder.c_str(), IN_CREATE);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::fflush(stdout);  // or the child would print it again
    const double started = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        if (!std::freopen(output.c_str(), "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (child < 0) return figures;
    int status = 0;
    rusage usage{};
    pid_t ended = 0;
    while (ended == 0) {
        if (watch >= 0 && figures.firstFileMs < 0 && sawCreation(watch, watchedName)) {
            figures.firstFileMs = nowMs() - started;
        }
        const bool watching = watch >= 0 && figures.firstFileMs < 0;
        ended = wait4(child, &status, watching ? WNOHANG : 0, &usage);
    }
    if (watch >= 0) close(watch);
    if (ended != child) return figures;
    figures.wallMs = nowMs() - started;
    figures.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
                    (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    figures.peakMb = usage.ru_maxrss / 1024.0;  // kB
    figures.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return figures;
}

void printStarts(const char* what, const std::vector<std::string>& args, const std::string& folder,
                 int starts) {
    const std::string shot = "first-frame.png";
    std::vector<std::string> withShot = args;
    withShot.insert(withShot.end(), {"--frames", "1", "--screenshot", folder + "/" + shot + "@0"});
    std::vector<double> first, exit, cpu;
    double peak = 0;
    for (int i = 0; i < starts; ++i) {
        std::filesystem::remove(folder + "/" + shot);
        ChildFigures figures = run(withShot, "/dev/null", folder, shot);
        if (!figures.ok || figures.firstFileMs < 0) {
            std::printf("%-36s failed\n", what);
            return;
        }
        first.push_back(figures.firstFileMs);
        exit.push_back(figures.wallMs);
        cpu.push_back(figures.cpuMs);
        peak = std::max(peak, figures.peakMb);
    }
    for (auto* list : {&first, &exit, &cpu}) std::sort(list->begin(), list->end());
    std::printf(
        "%-36s median %.0f ms, best %.0f ms; to exit median %.0f ms (cpu %.0f ms); peak RSS %.0f MB; %d "
        "starts\n",
        what, first[first.size() / 2], first.front(), exit[exit.size() / 2], cpu[cpu.size() / 2], peak,
        starts);
}

// The game draws exactly `frames` frames with `--frames`, then exits.
void printFramesDrawn(const char* what, const std::vector<std::string>& args, int frames) {
    ChildFigures figures = run(args);
    if (!figures.ok) {
        std::printf("%-36s failed\n", what);
        return;
    }
    std::printf("%-36s %d frames drawn, %.1f a second; cpu %.2f ms per drawn frame (%.0f%% of a core)\n",
                what, frames, 1000.0 * frames / figures.wallMs, figures.cpuMs / frames,
                100.0 * figures.cpuMs / figures.wallMs);
}

void printOnce(const char* what, const std::vector<std::string>& args) {
    ChildFigures figures = run(args);
    if (!figures.ok) {
        std::printf("%-36s failed\n", what);
        return;
    }
    std::printf("%-36s peak RSS %.0f MB; wall %.2f s, cpu %.2f s (%.0f%% of a core)\n", what, figures.peakMb,
                figures.wallMs / 1000.0, figures.cpuMs / 1000.0, 100.0 * figures.cpuMs / figures.wallMs);
}

}  // namespace

int main(int argc, char** argv) {
    int starts = 9;
    std::string gameProgram = PR_GAME, checker = PR_STAGE_CHECKER, assets = PR_DEFAULT_ASSET_ROOT;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--starts") {
            starts = std::max(1, std::atoi(argv[i + 1]));
        } else if (option == "--game") {
            gameProgram = argv[i + 1];
        } else if (option == "--checker") {
            checker = argv[i + 1];
        } else if (option == "--assets") {
            assets = argv[i + 1];
        } else {
            std::fprintf(stderr, "bench-start: unknown option '%s'\n", option.c_str());
            return 2;
        }
    }
    std::string data = (std::filesystem::temp_directory_path() / "bench-start-XXXXXX").string();
    if (!mkdtemp(data.data())) return 1;
    const std::vector<std::string> game = {gameProgram, "--assets", assets, "--data-dir", data};
    auto with = [&game](std::vector<std::string> more) {
        std::vector<std::string> args = game;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    printStarts("exec to first title frame, headless", with({"--headless"}), data, starts);
    if (std::getenv("DISPLAY")) {
        printStarts("exec to first title frame, window", game, data, starts);
        printFramesDrawn("idle title in a window", with({"--frames", std::to_string(kWindowTitleFrames)}),
                         kWindowTitleFrames);
    } else {
        std::printf("exec to first title frame, window: no DISPLAY (run under xvfb-run)\n");
    }

    printOnce("title, 1,200 frames headless", with({"--headless", "--frames", std::to_string(kTitleFrames)}));
    const std::string script = data + "/stg20.script";
    if (run({checker, "--assets", assets, "--as-script", "20", assets + "/txt/stg20.sol"}, script).ok) {
        printOnce("stage 20 run drawn headless",
                  with({"--headless", "--stage", "20", "--script", script, "--frames", "5600"}));
    } else {
        std::printf("stage 20 run drawn headless: stage-checker --as-script failed\n");
    }
    printOnce("stage-checker --report", {checker, "--assets", assets, "--report"});
    std::filesystem::remove_all(data);
    return 0;
}
