#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Image.h"

namespace engine {
class Director;
class Scene;
}  // namespace engine

namespace support {

// The engine started headless for one test, and shut down cleanly at the end of the scope:
//   - a view without a window: the offscreen GL renderer (default), SDL's software renderer, or
//     no drawing at all;
//   - UserDefault in a fresh temporary data folder (removed afterwards), FileUtils at $PR_ASSETS;
//   - on destruction the Director ends (the running scene exits and is released, every touch and
//     key handler is dropped), sheets and textures are dropped, the audio engine is closed and the
//     view goes, so that LeakSanitizer finds nothing of ours.
// One at a time per process.
//
//   support::HeadlessEngine engine;
//   engine.runScene(MyLayer::scene());
//   engine.tap({100, 400});   // begins in the next frame, ends in the one after
//   engine.stepFrames(2);
class HeadlessEngine {
public:
    enum class Drawing { Gpu, Software, None };

    explicit HeadlessEngine(Drawing drawing = Drawing::Gpu);
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    engine::Director& director() const;
    // The first scene enters at once; later ones replace the running scene at the next frame.
    void runScene(engine::Scene* scene);
    // Runs `count` whole frames (input, updates, scene change, drawing, pool drain).
    void stepFrames(int count = 1);
    // The number the next stepped frame will have.
    std::int64_t nextFrame() const;

    // A touch event delivered at step 1 of the frame `framesFromNow` ahead (1: the next frame).
    void touch(engine::TouchPhase phase, int id, engine::Vec2 location, int framesFromNow = 1);
    // A touch that begins in the next frame and ends in the frame after.
    void tap(engine::Vec2 location, int id = 1);
    // The back key in the next frame.
    void backKey();

    // The running scene drawn as it stands now; false in the no-drawing mode.
    bool capture(engine::Image& out) const;

    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    // $PR_ASSETS, the built asset root the tests read.
    static std::filesystem::path assetRoot();

private:
    std::filesystem::path dataFolder_;
};

// The drawing mode by name ("Gpu", "Software", "NoDrawing"): for failure messages and, as the case name
// of a test run once per mode, for test names.
const char* drawingName(HeadlessEngine::Drawing drawing);
void PrintTo(HeadlessEngine::Drawing drawing, std::ostream* out);
std::string drawingCaseName(const ::testing::TestParamInfo<HeadlessEngine::Drawing>& info);

}  // namespace support
