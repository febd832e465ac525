// Plays one stage with its committed solution through the real run and prints:
//   - without drawing: game frames per second of the run's update (two world steps, contacts, courier,
//     obstacles, effects);
//   - drawn headless with the GL renderer (Mesa's llvmpipe), each frame waited for until the device has
//     drawn it: a warm-up play, then the measured play and a death (no touch after the start, through
//     the curtain) with per-frame wall times (median, 95th and 99th percentile, the worst frame and
//     which), the process's CPU time (the GL driver's threads included), draw calls per frame and the
//     peak resident memory of the play. The stage music plays into SDL's silent driver.
// LP_NUM_THREADS=0 gives the one-core figures of llvmpipe.
// Usage: bench-run [--stage N] [--assets DIR]   (default: stage 20, the longest)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "FrameStats.h"
#include "ProcessFigures.h"
#include "app/DirectStageStart.h"
#include "app/InputScript.h"
#include "app/RunStateDump.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/EngineShutdown.h"
#include "engine/platform/EngineStartup.h"
#include "run/gameRun.h"

namespace {

constexpr int kMaxFramesToEnterRun = 10;
constexpr int kFramesAfterLastTouch = 600;  // 10 s: enough for the finish walk and the final kick

constexpr int kMaxDeathFrames = 3000;
constexpr long kFlatnessFrame = 300;  // memory is expected flat from here on

struct Figures {
    FrameStats frames;
    long drawCalls = 0;
    int maxDrawCalls = 0;
    bool cleared = false;
    double peakMb = 0;
    double residentAtFlatnessMb = 0;
    double residentAtEndMb = 0;
};

// The touches of a solution file: its first line is the header, the rest is a script.
InputScriptResult loadSolution(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) return {std::nullopt, path.string() + ": cannot be opened"};
    std::string header;
    std::getline(file, header);
    std::ostringstream rest;
    rest << file.rdbuf();
    return parseInputScript(rest.str(), path.string());
}

const gameRun* runningRun() {
    return findRunningRun(engine::Director::getInstance()->getRunningScene());
}

void enterRun(int stage) {
    engine::Director* director = engine::Director::getInstance();
    director->replaceScene(directStageScene(stage));
    for (int i = 0; i < kMaxFramesToEnterRun && (!runningRun() || runningRun()->isStageOver); ++i) {
        director->stepFrame();
    }
}

void injectTouches(const std::vector<ScriptEvent>& touches) {
    engine::Director* director = engine::Director::getInstance();
    const std::int64_t startFrame = director->getFrameCount() + 1;
    for (const ScriptEvent& touch : touches) {
        auto phase =
            touch.kind == ScriptEvent::Kind::Began ? engine::TouchPhase::Began : engine::TouchPhase::Ended;
        director->injectTouch(startFrame + touch.frame, phase, touch.touchId, {touch.x, touch.y});
    }
}

// Steps frames until `over` says so or `lastFrame` frames have run, timing each one.
template <class Over>
void measure(Figures& figures, long lastFrame, Over over) {
    engine::Director* director = engine::Director::getInstance();
    processFigures::resetPeak();
    for (long frame = 0; frame <= lastFrame; ++frame) {
        figures.frames.begin();
        director->stepFrame();
        figures.frames.end();
        figures.drawCalls += director->getDrawCallsLastFrame();
        figures.maxDrawCalls = std::max(figures.maxDrawCalls, director->getDrawCallsLastFrame());
        if (frame == kFlatnessFrame) figures.residentAtFlatnessMb = processFigures::residentMb();
        if (over()) break;
    }
    figures.peakMb = processFigures::peakMb();
    figures.residentAtEndMb = processFigures::residentMb();
}

// One play of the stage from the touch that starts the run to the end of the stage.
Figures playStage(int stage, const std::vector<ScriptEvent>& touches) {
    Figures figures;
    enterRun(stage);
    injectTouches(touches);
    const long lastFrame = (touches.empty() ? 0 : touches.back().frame) + kFramesAfterLastTouch;
    measure(figures, lastFrame, [] { return !runningRun() || runningRun()->isStageOver; });
    figures.cleared = runningRun() && runningRun()->isStageOver;
    return figures;
}

// The run started by its first touch and then left alone: the courier dies, the curtain closes.
Figures playDeath(int stage, const std::vector<ScriptEvent>& touches) {
    Figures figures;
    enterRun(stage);
    std::vector<ScriptEvent> start;
    for (const ScriptEvent& touch : touches) {
        if (touch.frame > touches.front().frame + 1) break;
        start.push_back(touch);
    }
    injectTouches(start);
    measure(figures, kMaxDeathFrames, [] { return !runningRun() || runningRun()->isRestartReady; });
    figures.cleared = runningRun() && runningRun()->isRestartReady;
    return figures;
}

void printDrawn(const char* what, const Figures& figures) {
    std::printf("%s: %ld frames, %s\n", what, figures.frames.frames(), figures.frames.summary().c_str());
    std::printf(
        "%*s  %.1f draw calls/frame on average, %d at most; peak RSS %.0f MB (%.0f MB at frame %ld, %.0f MB "
        "at the end)\n",
        static_cast<int>(std::strlen(what)), "",
        static_cast<double>(figures.drawCalls) / figures.frames.frames(), figures.maxDrawCalls,
        figures.peakMb, figures.residentAtFlatnessMb, kFlatnessFrame, figures.residentAtEndMb);
}

}  // namespace

int main(int argc, char** argv) {
    int stage = 20;
    std::filesystem::path assets = PR_DEFAULT_ASSET_ROOT;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--stage") {
            stage = std::atoi(argv[i + 1]);
        } else if (option == "--assets") {
            assets = argv[i + 1];
        } else {
            std::fprintf(stderr, "bench-run: unknown option '%s'\n", argv[i]);
            return 2;
        }
    }
    if (stage < 1 || stage > 20) {
        std::fprintf(stderr, "bench-run: the stage must be 1 to 20\n");
        return 2;
    }
    InputScriptResult solution = loadSolution(assets / "txt" / ("stg" + std::to_string(stage) + ".sol"));
    if (!solution.events) {
        std::fprintf(stderr, "bench-run: %s\n", solution.error.c_str());
        return 1;
    }
    std::string data = (std::filesystem::temp_directory_path() / "bench-run-XXXXXX").string();
    if (!mkdtemp(data.data())) return 1;
    engine::setLogSink([](const std::string&) {});
    // The stage music plays into no device: the figures are the game's, not the sound card's.
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    Figures update;
    engine::ViewOptions noDrawing;
    noDrawing.mode = engine::ViewOptions::Mode::NoDrawing;
    if (engine::startEngine(noDrawing, assets, data)) {
        update = playStage(stage, *solution.events);
        engine::shutdownEngine();
    }
    Figures warmUp, drawn, death;
    engine::ViewOptions offscreen;
    offscreen.mode = engine::ViewOptions::Mode::Offscreen;
    if (engine::startEngine(offscreen, assets, data)) {
        warmUp = playStage(stage, *solution.events);
        drawn = playStage(stage, *solution.events);
        death = playDeath(stage, *solution.events);
        engine::shutdownEngine();
    }
    std::filesystem::remove_all(data);

    std::printf("stage %d, %ld frames (%.1f s of play), %s\n", stage, update.frames.frames(),
                update.frames.frames() / 60.0, update.cleared ? "cleared" : "not cleared");
    std::printf("run update without drawing: %.0f frames/s (%.4f ms/frame wall, %.4f ms/frame cpu)\n",
                update.frames.frames() / update.frames.wallSeconds(),
                1000.0 * update.frames.wallSeconds() / update.frames.frames(),
                1000.0 * update.frames.cpuSeconds() / update.frames.frames());
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("drawn with the GL renderer (LP_NUM_THREADS=%s), every frame waited for:\n",
                threads ? threads : "unset");
    printDrawn("  warm-up play ", warmUp);
    printDrawn("  measured play", drawn);
    printDrawn("  a death      ", death);
    return update.cleared && drawn.cleared && death.cleared ? 0 : 1;
}
