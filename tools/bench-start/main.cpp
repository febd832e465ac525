// bench-start: runs the real programs as a player or a tool would and prints, from the kernel's
// figures for each child process (wait4: wall time from fork to exit, user + system CPU, peak RSS):
//   - exec to the first title frame: `parcel-rush --frames 1` headless, and in a window when an X
//     display is there (DISPLAY, e.g. Xvfb); the time to exit includes the shut-down, so it is an
//     upper bound of the time to the first presented frame; median and best of several starts;
//   - the CPU share of the idle title in a window for 10 s (60 frames a second);
//   - peak memory of the title (1,200 frames), of a whole drawn stage 20 run with its solution, and
//     of `stage-checker --report`.
// Usage: bench-start [--starts N]   (default 9)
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
    if (wait4(child, &status, 0, &usage) != child) return figures;
    figures.wallMs = nowMs() - started;
    figures.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
                    (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    figures.peakMb = usage.ru_maxrss / 1024.0;  // kB
    figures.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return figures;
}

void printStarts(const char* what, const std::vector<std::string>& args, int starts) {
    std::vector<double> wall, cpu;
    double peak = 0;
    for (int i = 0; i < starts; ++i) {
        ChildFigures figures = run(args);
        if (!figures.ok) {
            std::printf("%-32s failed\n", what);
            return;
        }
        wall.push_back(figures.wallMs);
        cpu.push_back(figures.cpuMs);
        peak = std::max(peak, figures.peakMb);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("%-32s median %.0f ms, best %.0f ms (cpu median %.0f ms), peak RSS %.0f MB, %d starts\n",
                what, wall[wall.size() / 2], wall.front(), cpu[cpu.size() / 2], peak, starts);
}

void printOnce(const char* what, const std::vector<std::string>& args) {
    ChildFigures figures = run(args);
    if (!figures.ok) {
        std::printf("%-32s failed\n", what);
        return;
    }
    std::printf("%-32s peak RSS %.0f MB; wall %.2f s, cpu %.2f s (%.0f%% of a core)\n", what, figures.peakMb,
                figures.wallMs / 1000.0, figures.cpuMs / 1000.0, 100.0 * figures.cpuMs / figures.wallMs);
}

}  // namespace

int main(int argc, char** argv) {
    int starts = 9;
    if (argc == 3 && std::string(argv[1]) == "--starts") starts = std::max(1, std::atoi(argv[2]));
    std::string data = (std::filesystem::temp_directory_path() / "bench-start-XXXXXX").string();
    if (!mkdtemp(data.data())) return 1;
    const std::string assets = PR_DEFAULT_ASSET_ROOT;
    const std::vector<std::string> game = {PR_GAME, "--assets", assets, "--data-dir", data};
    auto with = [&game](std::vector<std::string> more) {
        std::vector<std::string> args = game;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    printStarts("exec to first title frame, headless", with({"--headless", "--frames", "1"}), starts);
    if (std::getenv("DISPLAY")) {
        printStarts("exec to first title frame, window", with({"--frames", "1"}), starts);
        printOnce("idle title in a window, 10 s", with({"--frames", std::to_string(kWindowTitleFrames)}));
    } else {
        std::printf("exec to first title frame, window: no DISPLAY (run under xvfb-run)\n");
    }

    printOnce("title, 1,200 frames headless", with({"--headless", "--frames", std::to_string(kTitleFrames)}));
    const std::string script = data + "/stg20.script";
    if (run({PR_STAGE_CHECKER, "--assets", assets, "--as-script", "20", assets + "/txt/stg20.sol"}, script)
            .ok) {
        printOnce("stage 20 run drawn headless",
                  with({"--headless", "--stage", "20", "--script", script, "--frames", "5600"}));
    } else {
        std::printf("stage 20 run drawn headless: stage-checker --as-script failed\n");
    }
    printOnce("stage-checker --report", {PR_STAGE_CHECKER, "--assets", assets, "--report"});
    std::filesystem::remove_all(data);
    return 0;
}
