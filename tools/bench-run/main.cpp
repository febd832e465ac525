// Plays one stage with its committed solution through the real run, on to its result popup, and prints:
//   - without drawing: game frames per second of the run's update (two world steps, contacts, courier,
//     obstacles, effects), from one timer around the whole play (no clock calls in between);
//   - drawn headless with the GL renderer (Mesa's llvmpipe), each frame waited for until the device has
//     drawn it: a warm-up play, then the measured play and a death (no touch after the start, through
//     the curtain) with per-frame wall times (median, 95th and 99th percentile, the worst frame and
//     which), the process's CPU time (the GL driver's threads included), draw calls per frame and the
//     peak resident memory of the play, and the same for the result popup's frames alone. The stage
//     music plays into SDL's silent driver;
//   - beside it, the same frames (every tenth of the measured play) drawn as a plain SDL2 program would,
//     one SDL_RenderCopyEx a sprite (PlainSdlFrames), and the game's CPU per frame over the plain one's.
// LP_NUM_THREADS=0 gives the one-core figures of llvmpipe.
// With --ghost, the ghost of the stage's clear (recorded by a play before them) runs in every play.
// Usage: bench-run [--stage N] [--assets DIR] [--ghost]   (default: stage 20, the longest)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "FrameStats.h"
#include "PlainSdlFrames.h"
#include "ProcessFigures.h"
#include "app/DirectStageStart.h"
#include "app/InputScript.h"
#include "app/RunStateDump.h"
#include "data/GhostSetting.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/EngineShutdown.h"
#include "engine/platform/EngineStartup.h"
#include "mechanics/RunConstants.h"
#include "run/gameRun.h"

namespace {

constexpr int kMaxFramesToEnterRun = 10;
constexpr int kFramesAfterLastTouch = 600;  // 10 s: enough for the finish walk and the final kick
constexpr int kMaxFramesToPopup = 600;      // from the stage-over frame
constexpr int kPopupFrames = 300;           // the popup's light fades, its menu comes in, then idles

constexpr int kMaxDeathFrames = 3000;
constexpr long kFlatnessFrame = 300;  // memory is expected flat from here on
constexpr long kRecordEvery = 10;     // frames of the measured play that the plain program draws
constexpr int kPlainRounds = 3;       // times it draws each of them

struct Figures {
    FrameStats frames;
    FrameStats popup;  // the result popup's frames, also in `frames`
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
    for (int i = 0; i < kMaxFramesToEnterRun && (!runningRun() || runningRun()->finish.isStageOver); ++i) {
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

bool popupShown() {
    return runningRun() && runningRun()->getChildByTag(run::kTagResultPopup) != nullptr;
}

// Steps frames until `over` says so or `lastFrame` frames have run, timing each one; frames with the
// result popup on screen are also timed apart.
template <class Over>
void measure(Figures& figures, long lastFrame, Over over, PlainSdlFrames* plain = nullptr) {
    engine::Director* director = engine::Director::getInstance();
    processFigures::resetPeak();
    for (long frame = 0; frame <= lastFrame; ++frame) {
        const bool popup = popupShown();
        figures.frames.begin();
        if (popup) figures.popup.begin();
        director->stepFrame();
        if (popup) figures.popup.end();
        figures.frames.end();
        figures.drawCalls += director->getDrawCallsLastFrame();
        figures.maxDrawCalls = std::max(figures.maxDrawCalls, director->getDrawCallsLastFrame());
        if (frame == kFlatnessFrame) figures.residentAtFlatnessMb = processFigures::residentMb();
        if (plain && frame % kRecordEvery == 0) plain->record();
        if (over()) break;
    }
    figures.peakMb = processFigures::peakMb();
    figures.residentAtEndMb = processFigures::residentMb();
}

long playFrames(const std::vector<ScriptEvent>& touches) {
    return (touches.empty() ? 0 : touches.back().frame) + kFramesAfterLastTouch + kMaxFramesToPopup +
           kPopupFrames;
}

// One play of the stage from the touch that starts the run to kPopupFrames into its result popup.
Figures playStage(int stage, const std::vector<ScriptEvent>& touches, PlainSdlFrames* plain = nullptr) {
    Figures figures;
    enterRun(stage);
    injectTouches(touches);
    long popupFrames = 0;
    measure(
        figures, playFrames(touches), [&] { return popupShown() && ++popupFrames >= kPopupFrames; }, plain);
    figures.cleared = runningRun() && runningRun()->finish.isStageOver && popupShown();
    return figures;
}

struct UpdateFigures {
    long frames = 0;
    double wallMs = 0;
    double cpuMs = 0;
    bool cleared = false;
};

// The same play without drawing, timed as a whole: two clock reads for the play, none a frame.
UpdateFigures playUpdate(int stage, const std::vector<ScriptEvent>& touches) {
    UpdateFigures figures;
    enterRun(stage);
    injectTouches(touches);
    engine::Director* director = engine::Director::getInstance();
    long popupFrames = 0, frames = 0;
    const Clocks start = Clocks::now();
    for (const long last = playFrames(touches); frames <= last; ++frames) {
        director->stepFrame();
        if (popupShown() && ++popupFrames >= kPopupFrames) break;
    }
    const Clocks end = Clocks::now();
    figures.frames = frames + 1;
    figures.wallMs = end.wallMs - start.wallMs;
    figures.cpuMs = end.cpuMs - start.cpuMs;
    figures.cleared = runningRun() && runningRun()->finish.isStageOver && popupShown();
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
    measure(figures, kMaxDeathFrames, [] { return !runningRun() || runningRun()->death.isRestartReady; });
    figures.cleared = runningRun() && runningRun()->death.isRestartReady;
    return figures;
}

void printDrawn(const char* what, const Figures& figures) {
    std::printf("%s: %ld frames, %s\n", what, figures.frames.frames(), figures.frames.summary().c_str());
    if (figures.popup.frames() > 0) {
        std::printf("%*s  of which the result popup: %ld frames, %s\n", static_cast<int>(std::strlen(what)),
                    "", figures.popup.frames(), figures.popup.summary().c_str());
    }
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
    bool isGhostShown = false;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--ghost") {
            isGhostShown = true;
        } else if (option == "--stage" && i + 1 < argc) {
            stage = std::atoi(argv[++i]);
        } else if (option == "--assets" && i + 1 < argc) {
            assets = argv[++i];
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

    UpdateFigures update;
    engine::ViewOptions noDrawing;
    noDrawing.mode = engine::ViewOptions::Mode::NoDrawing;
    if (engine::startEngine(noDrawing, assets, data)) {
        // Every play records its ghost; with --ghost, a first clear's is shown in every play after it.
        showGhostForThisStart(isGhostShown);
        if (isGhostShown) playUpdate(stage, *solution.events);
        update = playUpdate(stage, *solution.events);
        engine::shutdownEngine();
    }
    Figures warmUp, drawn, death;
    PlainSdlFrames plain;
    FrameStats plainFrames;
    engine::ViewOptions offscreen;
    offscreen.mode = engine::ViewOptions::Mode::Offscreen;
    if (engine::startEngine(offscreen, assets, data)) {
        warmUp = playStage(stage, *solution.events);
        drawn = playStage(stage, *solution.events, &plain);
        death = playDeath(stage, *solution.events);
        plainFrames = plain.replay(kPlainRounds);
        engine::shutdownEngine();
    }
    std::filesystem::remove_all(data);

    std::printf("stage %d, %ld frames (%.1f s of play), %s; the ghost of its clear %s\n", stage,
                update.frames, update.frames / 60.0,
                update.cleared ? "cleared, result popup shown" : "not cleared",
                isGhostShown ? "shown" : "not shown");
    std::printf("run update without drawing: %.0f frames/s (%.4f ms/frame wall, %.4f ms/frame cpu)\n",
                1000.0 * update.frames / update.wallMs, update.wallMs / update.frames,
                update.cpuMs / update.frames);
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("drawn with the GL renderer (LP_NUM_THREADS=%s), every frame waited for:\n",
                threads ? threads : "unset");
    printDrawn("  warm-up play ", warmUp);
    printDrawn("  measured play", drawn);
    printDrawn("  a death      ", death);
    std::printf(
        "the same picture from a plain SDL2 program (one SDL_RenderCopyEx a sprite, %ld sprites a frame, "
        "%ld turned ones left out), every %ldth frame of the measured play %d times:\n",
        plain.copiesPerFrame(), plain.turnedLeftOut(), kRecordEvery, kPlainRounds);
    std::printf("  plain SDL2   : %ld frames, %s\n", plainFrames.frames(), plainFrames.summary().c_str());
    const double plainCpu = plainFrames.frames() ? plainFrames.cpuSeconds() / plainFrames.frames() : 0.0;
    const double gameCpu = drawn.frames.frames() ? drawn.frames.cpuSeconds() / drawn.frames.frames() : 0.0;
    if (plainCpu > 0) {
        std::printf("  the game's frame (update included) / the plain program's, cpu: %.2f\n",
                    gameCpu / plainCpu);
    }
    return update.cleared && drawn.cleared && death.cleared ? 0 : 1;
}
