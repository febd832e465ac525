#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "support/HeadlessEngine.h"

class gameRun;

namespace support {

// The real game started headless on an asset root of its own: the built sheets, images, fonts and
// sounds of $PR_ASSETS (copied once per test process) and stage files written by the test.
//
//   support::GameHarness game;
//   game.writeStage(1, "0,20,52,48,24;...\n");
//   gameRun& run = game.startStage(1);   // as `parcel-rush --stage 1` does
//   game.touch(engine::TouchPhase::Began, 1, {100, 400});
//   game.stepFrames(30);
class GameHarness {
public:
    explicit GameHarness(HeadlessEngine::Drawing drawing = HeadlessEngine::Drawing::None);
    ~GameHarness();

    // Writes txt/stg<stageNumber>.txt of this harness's asset root.
    void writeStage(int stageNumber, const std::string& text);
    // The title screen's loading steps, then the run of the stage through the transitional scene;
    // returns once the run is the running screen.
    gameRun& startStage(int stageNumber);
    // The run layer of the running scene, or nullptr.
    gameRun* run() const;

    void stepFrames(int count = 1) { engine_->stepFrames(count); }
    // Steps until `done` answers true (checked after every frame) or `maxFrames` have run; whether it did.
    bool stepUntil(const std::function<bool()>& done, int maxFrames);
    // A touch event in the next frame (or `framesFromNow` ahead).
    void touch(engine::TouchPhase phase, int id, engine::Vec2 location, int framesFromNow = 1) {
        engine_->touch(phase, id, location, framesFromNow);
    }
    void tap(engine::Vec2 location, int id = 1) { engine_->tap(location, id); }
    void backKey() { engine_->backKey(); }

    HeadlessEngine& engine() { return *engine_; }
    // This harness's asset root (stage files go to its txt/).
    static const std::filesystem::path& assetRoot();

private:
    std::unique_ptr<HeadlessEngine> engine_;
};

}  // namespace support
