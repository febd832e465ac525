// Plays one stage with its committed solution through the real run and prints:
//   - without drawing: game frames per second of the run's update (two world steps, contacts, courier,
//     obstacles, effects);
//   - drawn headless with the GL renderer (Mesa's llvmpipe): milliseconds per frame and draw calls per
//     frame.
// Usage: bench-run [--stage N] [--assets DIR]   (default: stage 20, the longest)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/DirectStageStart.h"
#include "app/InputScript.h"
#include "app/RunStateDump.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/EngineShutdown.h"
#include "engine/platform/EngineStartup.h"
#include "engine/platform/Image.h"
#include "run/gameRun.h"

namespace {

constexpr int kMaxFramesToEnterRun = 10;
constexpr int kFramesAfterLastTouch = 600;  // 10 s: enough for the finish walk and the final kick

struct Figures {
    long frames = 0;
    double seconds = 0;
    long drawCalls = 0;
    int maxDrawCalls = 0;
    bool cleared = false;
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

const gameRun* runningRun() { return findRunningRun(engine::Director::getInstance()->getRunningScene()); }

// One play of the stage from the touch that starts the run to the end of the stage.
Figures play(int stage, const std::vector<ScriptEvent>& touches, engine::ViewOptions::Mode mode,
             const std::filesystem::path& assets, const std::filesystem::path& data) {
    engine::ViewOptions view;
    view.mode = mode;
    Figures figures;
    if (!engine::startEngine(view, assets, data)) return figures;
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(directStageScene(stage));
    for (int i = 0; i < kMaxFramesToEnterRun && !runningRun(); ++i) director->stepFrame();

    const std::int64_t startFrame = director->getFrameCount() + 1;
    for (const ScriptEvent& touch : touches) {
        auto phase = touch.kind == ScriptEvent::Kind::Began ? engine::TouchPhase::Began : engine::TouchPhase::Ended;
        director->injectTouch(startFrame + touch.frame, phase, touch.touchId, {touch.x, touch.y});
    }
    const long lastFrame = (touches.empty() ? 0 : touches.back().frame) + kFramesAfterLastTouch;
    auto began = std::chrono::steady_clock::now();
    for (long frame = 0; frame <= lastFrame; ++frame) {
        director->stepFrame();
        ++figures.frames;
        figures.drawCalls += director->getDrawCallsLastFrame();
        figures.maxDrawCalls = std::max(figures.maxDrawCalls, director->getDrawCallsLastFrame());
        const gameRun* run = runningRun();
        if (!run || run->isStageOver) break;
    }
    // Reading the last frame back waits for the drawing still queued on the device.
    engine::Image last;
    if (mode != engine::ViewOptions::Mode::NoDrawing) director->captureFrame(last);
    figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const gameRun* run = runningRun();
    figures.cleared = run && run->isStageOver;
    engine::shutdownEngine();
    return figures;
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

    Figures update = play(stage, *solution.events, engine::ViewOptions::Mode::NoDrawing, assets, data);
    Figures drawn = play(stage, *solution.events, engine::ViewOptions::Mode::Offscreen, assets, data);
    std::filesystem::remove_all(data);

    std::printf("stage %d, %ld frames (%.1f s of play), %s\n", stage, update.frames, update.frames / 60.0,
                update.cleared ? "cleared" : "not cleared");
    std::printf("run update without drawing: %.0f frames/s (%.3f ms/frame)\n", update.frames / update.seconds,
                1000.0 * update.seconds / update.frames);
    std::printf("drawn with the GL renderer: %.2f ms/frame, %.1f draw calls/frame on average, %d at most\n",
                1000.0 * drawn.seconds / drawn.frames, static_cast<double>(drawn.drawCalls) / drawn.frames,
                drawn.maxDrawCalls);
    return update.cleared && drawn.cleared ? 0 : 1;
}
