#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "run/gameRun.h"
#include "support/GameHarness.h"

namespace engine {
class Sprite;
}

// The real run of stage 1 on an empty stage (the courier runs on the ground for ever), started
// headless as `parcel-rush --stage 1` does. The run waits for its first touch.
class EffectsFixture : public ::testing::Test {
protected:
    void SetUp() override;

    gameRun& run() { return *run_; }
    // The first touch of the attempt (kick half), then frames until the courier stands on the ground.
    void startRunning();
    // Sprites of the courier batch at z `z`, in child order.
    std::vector<engine::Sprite*> batchSpritesAt(int z);
    // One call of the scenery's frame with the courier at world x `courierX`.
    void scrollAt(float courierX);
    // Puffs of the dust pool in flight.
    int puffsInFlight();

    support::GameHarness game;

private:
    gameRun* run_ = nullptr;
};
