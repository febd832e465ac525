#pragma once

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/input/TouchDispatcher.h"
#include "run/gameRun.h"

// Starts the real run scene headless on a stage written by the test, in a temporary asset root that
// links the built sheets, fonts, images and sounds. Frames are stepped through the Director; touches
// are injected for the next frame, as the platform delivers them.
class RunFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes txt/stg<stageIndex + 1>.txt and enters a new run of that stage (as --stage does); a run
    // started before is replaced.
    void startRun(const std::string& stageText = "\n", int stageIndex = 0);
    // The run of the game's own stage file (the built txt/stg<stageNumber>.txt).
    void startBuiltStage(int stageNumber);
    gameRun& run() const { return *run_; }
    void frames(int count = 1);
    // Delivered at the start of the next frame.
    void touchBegan(int id, float x, float y);
    void touchEnded(int id, float x, float y);
    // Delivered at the start of the frame `framesFromNow` ahead (1: the next frame).
    void touchAt(engine::TouchPhase phase, int id, float x, float y, int framesFromNow);
    // The first touch of the attempt (in the kick half), then frames until the courier stands.
    void startAndStand();

    // Moves the courier (world units) and his sprites, as if the last frame had left him there.
    void teleport(float x, float y);
    float feetY() const { return run().courier.pcPos.y + run().courier.pcBox->height / 2; }
    // A static box of the stage in the run's world, listed in `boxes` like a built obstacle.
    objBox* addBox(int type, int kind, float x, float y, float halfWidth, float halfHeight,
                   bool sensor = false, float angle = 0.0f);

private:
    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
    gameRun* run_ = nullptr;
};
