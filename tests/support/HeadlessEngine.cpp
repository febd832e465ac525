/*
 * Starts the engine without a window, passes scenes and input to it, and shuts it down with the
 * object. Everything after the start goes through the Director singleton; the object itself holds
 * only the path of its data folder. Touches and keys are queued for a coming frame number, so they
 * take effect only when stepFrames reaches that frame.
 */
#include "support/HeadlessEngine.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/platform/Director.h"
#include "engine/platform/EngineShutdown.h"
#include "engine/platform/EngineStartup.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"

namespace support {

namespace {
std::filesystem::path makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "parcel-rush-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("HeadlessEngine: cannot make a temporary data folder");
    return pattern;
}

engine::ViewOptions viewOptionsFor(HeadlessEngine::Drawing drawing) {
    engine::ViewOptions options;
    // Gpu and Software share the offscreen mode; only the renderer flag below tells them apart.
    options.mode = drawing == HeadlessEngine::Drawing::None ? engine::ViewOptions::Mode::NoDrawing
                                                            : engine::ViewOptions::Mode::Offscreen;
    options.forceSoftwareRenderer = drawing == HeadlessEngine::Drawing::Software;
    return options;
}
}  // namespace

HeadlessEngine::HeadlessEngine(Drawing drawing) : dataFolder_(makeTemporaryFolder()) {
    // dataFolder_ is initialised before this body runs, so the folder exists when the engine
    // receives it.
    if (!engine::startEngine(viewOptionsFor(drawing), assetRoot(), dataFolder_)) {
        throw std::runtime_error("HeadlessEngine: no headless view");
    }
}

HeadlessEngine::~HeadlessEngine() {
    // The engine goes first, while its data folder still exists. The error_code form of remove_all
    // then reports a failed removal without throwing, which a destructor must not do.
    engine::shutdownEngine();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_, ignored);
}

engine::Director& HeadlessEngine::director() const {
    return *engine::Director::getInstance();
}

void HeadlessEngine::runScene(engine::Scene* scene) {
    if (director().getRunningScene()) {
        director().replaceScene(scene);
    } else {
        director().runWithScene(scene);
    }
}

void HeadlessEngine::stepFrames(int count) {
    for (int i = 0; i < count; ++i) director().stepFrame();
}

std::int64_t HeadlessEngine::nextFrame() const {
    return director().getFrameCount() + 1;
}

void HeadlessEngine::touch(engine::TouchPhase phase, int id, engine::Vec2 location, int framesFromNow) {
    // The frame count is that of the last frame, so with a count of 7 and framesFromNow 1 the
    // touch belongs to frame 8.
    director().injectTouch(director().getFrameCount() + framesFromNow, phase, id, location);
}

void HeadlessEngine::tap(engine::Vec2 location, int id) {
    // The two events lie in different frames, so a test must step twice before the tap is
    // complete.
    touch(engine::TouchPhase::Began, id, location, 1);
    touch(engine::TouchPhase::Ended, id, location, 2);
}

void HeadlessEngine::backKey() {
    director().injectBackKey(director().getFrameCount() + 1);
}

bool HeadlessEngine::capture(engine::Image& out) const {
    return director().captureFrame(out);
}

const char* drawingName(HeadlessEngine::Drawing drawing) {
    switch (drawing) {
        case HeadlessEngine::Drawing::Gpu:
            return "Gpu";
        case HeadlessEngine::Drawing::Software:
            return "Software";
        case HeadlessEngine::Drawing::None:
            return "NoDrawing";
    }
    // Reached only by a value outside the enum.
    return "?";
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HeadlessEngine.
void PrintTo(HeadlessEngine::Drawing drawing, std::ostream* out) {
    *out << drawingName(drawing);
}

std::string drawingCaseName(const ::testing::TestParamInfo<HeadlessEngine::Drawing>& info) {
    return drawingName(info.param);
}

std::filesystem::path HeadlessEngine::assetRoot() {
    const char* root = std::getenv("PR_ASSETS");
    // Without PR_ASSETS the root is relative to the working directory of the test.
    return root ? std::filesystem::path(root) : std::filesystem::path("assets");
}

}  // namespace support
