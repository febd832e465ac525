// bench-editor: opens a stage in the stage editor (stage 20 by default, the longest and densest) and
// times, again and again, "play" to the end of the first frame that shows the run: the stage text
// checked, the run built (world, courier, every record), its first update and its drawing with the GL
// renderer (Mesa's llvmpipe headless), waited for until the device has drawn it. Prints the median and
// the worst of the wall times and the CPU time of the whole process beside them, and apart the first
// play (it also decodes the pictures the editor never drew).
// Usage: bench-editor [--stage N] [--plays N] [--assets DIR]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FrameStats.h"
#include "app/ScreenRoutes.h"
#include "editor/EditorRoute.h"
#include "editor/EditorScreen.h"
#include "editor/EditorSession.h"
#include "editor/StageModel.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/EngineShutdown.h"
#include "engine/platform/EngineStartup.h"
#include "engine/scene/Scene.h"
#include "engine/service/FileUtils.h"
#include "engine/service/RegularFile.h"
#include "run/gameRun.h"

namespace {

constexpr int kFramesToSettle = 5;
constexpr int kFramesOfPlay = 30;  // played between measurements, so that each play starts afresh

EditorScreen* editorOnScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    for (engine::Node* child : scene ? scene->getChildren() : std::vector<engine::Node*>{}) {
        if (auto* screen = dynamic_cast<EditorScreen*>(child)) return screen;
    }
    return nullptr;
}

struct Play {
    double wallMs;
    double cpuMs;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int stage = 20;
    int plays = 15;
    std::filesystem::path assets = PR_DEFAULT_ASSET_ROOT;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--stage") {
            stage = std::atoi(argv[i + 1]);
        } else if (option == "--plays") {
            plays = std::atoi(argv[i + 1]);
        } else if (option == "--assets") {
            assets = argv[i + 1];
        } else {
            std::fprintf(stderr, "bench-editor: unknown option '%s'\n", argv[i]);
            return 2;
        }
    }
    if (stage < 1 || stage > 20 || plays < 1) {
        std::fprintf(stderr, "bench-editor: the stage must be 1 to 20 and the plays at least 1\n");
        return 2;
    }
    const std::filesystem::path stageFile = assets / "txt" / ("stg" + std::to_string(stage) + ".txt");
    const engine::RegularFileRead text = engine::readRegularFile(stageFile, engine::kStageFileLimit);
    std::string error;
    std::optional<editor::StageModel> model =
        text.ok() ? editor::StageModel::fromText(text.bytes, stageFile.string(), error) : std::nullopt;
    if (!model) {
        std::fprintf(stderr, "bench-editor: %s\n",
                     text.ok() ? error.c_str() : (stageFile.string() + ": cannot be read").c_str());
        return 1;
    }
    std::string data = (std::filesystem::temp_directory_path() / "bench-editor-XXXXXX").string();
    if (!mkdtemp(data.data())) return 1;
    engine::setLogSink([](const std::string&) {});
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::vector<double> wall, cpu;
    Play first{-1, -1};
    engine::ViewOptions offscreen;
    offscreen.mode = engine::ViewOptions::Mode::Offscreen;
    if (engine::startEngine(offscreen, assets, data)) {
        routeToGameScreens();
        routeToEditor();
        editor::editorSession().edit.reset(*model);
        engine::Director* director = engine::Director::getInstance();
        director->runWithScene(EditorScreen::scene());
        for (int i = 0; i < kFramesToSettle; ++i) director->stepFrame();
        EditorScreen* screen = editorOnScreen();
        for (int play = 0; screen && play <= plays; ++play) {
            const Clocks start = Clocks::now();
            screen->play(false);
            director->stepFrame();
            const Clocks end = Clocks::now();
            if (!screen->isPlaying()) break;
            if (play == 0) {  // the first play also decodes what the editor never drew
                first = {end.wallMs - start.wallMs, end.cpuMs - start.cpuMs};
            } else {
                wall.push_back(end.wallMs - start.wallMs);
                cpu.push_back(end.cpuMs - start.cpuMs);
            }
            for (int i = 0; i < kFramesOfPlay; ++i) director->stepFrame();
            screen->stopPlay();
            for (int i = 0; i < kFramesToSettle; ++i) director->stepFrame();
        }
        engine::shutdownEngine();
    }
    std::filesystem::remove_all(data);
    if (wall.empty()) {
        std::fprintf(stderr, "bench-editor: the editor did not play the stage\n");
        return 1;
    }
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf(
        "stage %d in the editor (%d records): \"play\" to the run's first drawn frame, GL renderer "
        "(LP_NUM_THREADS=%s), %zu plays after a warm-up:\n",
        stage, model->recordCount(), threads ? threads : "unset", wall.size());
    std::printf(
        "  median %.1f ms wall (cpu %.1f ms), worst %.1f ms wall; the first play %.1f ms wall (cpu %.1f "
        "ms)\n",
        median(wall), median(cpu), *std::max_element(wall.begin(), wall.end()), first.wallMs, first.cpuMs);
    return 0;
}
