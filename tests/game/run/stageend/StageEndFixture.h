#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "run/gameRun.h"
#include "support/GameHarness.h"

namespace engine {
class Node;
}

// A stage line in world units: the finish line at `lineX` (the finish point 80 further) and the finish
// box at height `boxY`, read in that order as a stage author lays them out.
std::string finishLine(float lineX, float boxY);

// The real run started headless from stage files written by the test, with the saved progress of a
// fresh install. It also hears "RESULTNOTIFY" as the run does, to see what the popups post.
class StageEndFixture : public ::testing::Test {
public:
    static constexpr float kLineX = 120.0f;    // world units
    static constexpr float kHighBoxY = 30.0f;  // the finish box stands high: the camera comes down
    static constexpr float kLowBoxY = 50.0f;   // already at or below 178 px on the screen

protected:
    void SetUp() override;
    void TearDown() override;

    // Stage `stageNumber` with the line `text`; the same finish for the other stages a test may reach.
    void writeStages(int stageNumber, const std::string& text);
    void removeStageFile(int stageNumber);
    gameRun& startStage(int stageNumber, const std::string& text);
    gameRun& run() const { return *game.run(); }
    void frames(int count = 1) { game.stepFrames(count); }
    // The first touch of the attempt (kick half).
    void startRunning();
    // Steps until `done` or fails the test after `maxFrames`.
    void stepUntil(const std::function<bool()>& done, int maxFrames, const char* what);
    // Runs to the finish and waits for the result popup's buttons.
    void runToResultButtons();
    // A tap on the centre of `node` as the player sees it.
    void tapCentreOf(const engine::Node* node);
    // The result popup's item with `tag`, or nullptr.
    engine::Node* resultItem(int tag) const;
    bool resultButtonsShown() const;

    support::GameHarness game;
    std::vector<std::string> posted;  // payloads of "RESULTNOTIFY", in order
};
