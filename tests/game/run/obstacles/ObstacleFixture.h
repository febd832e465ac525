#pragma once

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "run/gameRun.h"
#include "support/GameHarness.h"

namespace engine {
class Node;
}

// One stage record in world units: x is measured from the stage's start (the first line's x = 0 lies at
// world x 96), the numbers become file units (world · 5) as a stage author would write them.
std::string stageRecord(int code, float x, float y, float width, float height, std::optional<int> param = {},
                        std::optional<int> param2 = {});

// Half extents of a body's one polygon fixture (world units).
b2Vec2 bodyHalfSize(const b2Body* body);

// The children of `parent` showing the sheet frame `frameName`.
int childrenShowing(const engine::Node* parent, const char* frameName);
// The frame name a node shows, or "" when it is no sprite or shows none.
std::string frameOf(const engine::Node* node);

// The real run of stage 1, started as `parcel-rush --stage 1` does from a stage file of one line.
class ObstacleFixture : public ::testing::Test {
protected:
    gameRun& startStage(const std::string& line);
    gameRun& run() const { return *run_; }
    void frames(int count = 1) { game.stepFrames(count); }
    // The first touch of the attempt (kick half): the courier starts to run.
    void startRunning();

    // The record of `boxes` (or `kickObjs`) centred at x, or nullptr.
    objBox* boxAt(float x) const;
    objBox* kickableAt(float x) const;
    // Puts the courier at (x, y) as if the last frame had left him there.
    void placeCourier(float x, float y);

    support::GameHarness game;

private:
    gameRun* run_ = nullptr;
};
