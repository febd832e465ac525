// bench-start: runs the real programs as a player or a tool would and prints, from the kernel's
// figures for each child process (wait4: wall time from fork to exit, user + system CPU, peak RSS):
//   - exec to the first title frame: `parcel-rush --frames 1 --report-frames` headless, and in a
//     window when an X display is there (DISPLAY, e.g. Xvfb). The game prints the monotonic clock's
//     time right after it has presented its first frame (headless, after the device has drawn it);
//     the figure is that time less the time before the fork, on the same clock. Exec to exit (the
//     shut-down included) is shown apart; median and best of several starts;
//   - the idle title in a window for 600 game frames (10 s at 60 frames a second): the frames the
//     game says it presented, a second, the CPU per presented frame and the CPU share (a machine
//     too busy to draw 60 a second shows a lower share for fewer frames, so the figure per frame is
//     the one to compare);
//   - peak memory of the title (1,200 frames), of a whole drawn stage 20 run with its solution, and
//     of `stage-checker --report`.
// Usage: bench-start [--starts N] [--starts-only] [--game FILE] [--checker FILE] [--assets DIR]
//   (default: 9 starts of this build's programs and assets; the options measure another build;
//   --starts-only gives the starts alone)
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
constexpr int kWindowTitleFrames = 600;  // 10 s at 60 frames a second

struct ChildFigures {
    bool ok = false;
    double startedMs = 0;  // before the fork, on the monotonic clock
    double wallMs = 0;
    double cpuMs = 0;
    double peakMb = 0;
};

double nowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// Runs the program with its output to `output` (or /dev/null) and waits for it.
ChildFigures run(const std::vector<std::string>& args, const std::string& output = "/dev/null") {
    ChildFigures figures;
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::fflush(stdout);  // or the child would print it again
    figures.startedMs = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        if (!std::freopen(output.c_str(), "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (child < 0) return figures;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return figures;
    figures.wallMs = nowMs() - figures.startedMs;
    figures.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
                    (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    figures.peakMb = usage.ru_maxrss / 1024.0;  // kB
    figures.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return figures;
}

// What the game's --report-frames printed into `file`.
struct FrameReport {
    double firstPresentMs = -1;  // on the monotonic clock
    long run = -1;
    long presented = -1;
};

FrameReport readFrameReport(const std::string& file) {
    FrameReport report;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::sscanf(line.c_str(), "first frame presented at %lf ms", &report.firstPresentMs);
        std::sscanf(line.c_str(), "frames run %ld, presented %ld", &report.run, &report.presented);
    }
    return report;
}

void printStarts(const char* what, const std::vector<std::string>& args, const std::string& folder,
                 int starts) {
    const std::string output = folder + "/frames.txt";
    std::vector<std::string> reporting = args;
    reporting.insert(reporting.end(), {"--frames", "1", "--report-frames"});
    std::vector<double> first, exit, cpu;
    double peak = 0;
    for (int i = 0; i < starts; ++i) {
        ChildFigures figures = run(reporting, output);
        const FrameReport report = readFrameReport(output);
        if (!figures.ok || report.firstPresentMs < 0) {
            std::printf("%-36s failed\n", what);
            return;
        }
        first.push_back(report.firstPresentMs - figures.startedMs);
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

// The game runs exactly `frames` game frames with `--frames` and says how many it presented.
void printFramesPresented(const char* what, const std::vector<std::string>& args, int frames,
                          const std::string& folder) {
    const std::string output = folder + "/frames.txt";
    std::vector<std::string> reporting = args;
    reporting.insert(reporting.end(), {"--frames", std::to_string(frames), "--report-frames"});
    ChildFigures figures = run(reporting, output);
    const FrameReport report = readFrameReport(output);
    if (!figures.ok || report.presented <= 0) {
        std::printf("%-36s failed\n", what);
        return;
    }
    std::printf(
        "%-36s %ld game frames, %ld presented, %.1f a second; cpu %.2f ms per presented frame (%.0f%% of a "
        "core)\n",
        what, report.run, report.presented, 1000.0 * report.presented / figures.wallMs,
        figures.cpuMs / report.presented, 100.0 * figures.cpuMs / figures.wallMs);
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
    bool startsOnly = false;
    std::string gameProgram = PR_GAME, checker = PR_STAGE_CHECKER, assets = PR_DEFAULT_ASSET_ROOT;
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--starts-only") {
            startsOnly = true;
            --i;  // it takes no value
        } else if (i + 1 == argc) {
            std::fprintf(stderr, "bench-start: '%s' needs a value\n", option.c_str());
            return 2;
        } else if (option == "--starts") {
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
        if (!startsOnly) printFramesPresented("idle title in a window", game, kWindowTitleFrames, data);
    } else {
        std::printf("exec to first title frame, window: no DISPLAY (run under xvfb-run)\n");
    }
    if (startsOnly) {
        std::filesystem::remove_all(data);
        return 0;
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
