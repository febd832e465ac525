#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "run/gameRun.h"
#include "support/GameHarness.h"

namespace engine {
class Node;
}

// Whole attempts of the real run, started as `parcel-rush --stage N` does from a stage file written by
// the test: touches on chosen frames, deaths through to the restart, auto-play. The log lines the game
// writes are kept.
class AttemptFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the one-line stage file (records from stageRecord) and enters its run.
    gameRun& startStage(const std::string& line, int stageNumber = 1);
    // Rewrites the stage file; the next restart builds from it.
    void rewriteStage(const std::string& line, int stageNumber = 1);
    gameRun& run() const { return *run_; }
    void frames(int count = 1) { game.stepFrames(count); }
    // Frames until `done` (checked after each), at most `maxFrames`; whether it came.
    bool framesUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        return game.stepUntil(done, maxFrames);
    }

    // A touch that begins in the next frame and ends in the one after; both frames are stepped.
    void tap(float x, float y);
    // The first touch of an attempt (kick half), and the frame after.
    void startByTouch() { tap(880, 400); }
    // The auto button (the menu takes the touch), and the frame after.
    void startByAuto() { tap(480, 240); }
    // A jump touch in the next frame, released in the frame after; both frames are stepped.
    void jumpNow() { tap(100, 400); }
    // Frames until the courier's x reaches `x`.
    void runTo(float x);
    // Frames until the death sequence is over (the next touch restarts).
    void dieAndWait();
    // The restart touch: the next attempt waits for its first touch.
    void restart();

    // The node of the courier batch with the tag, or nullptr.
    engine::Node* batchChild(int tag) const;
    // The run layer's child with the tag, or nullptr.
    engine::Node* layerChild(int tag) const;
    // The text of a talk box's label.
    std::string pcTalkText() const;
    std::string evilTalkText() const;
    int logCount(const std::string& line) const;

    support::GameHarness game;
    std::vector<std::string> logLines;

private:
    gameRun* run_ = nullptr;
};
