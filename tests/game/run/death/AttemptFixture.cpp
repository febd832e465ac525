/*
 * Drives a real run through whole attempts by stepping frames and reading the run's state.
 * startStage comes first, because that state is reached through the pointer it stores. A test then
 * taps, runs to an x, waits out a death and restarts; the waits give up at a frame limit.
 */
#include "tests/game/run/death/AttemptFixture.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "mechanics/RunConstants.h"

namespace {

constexpr int kFramesOfADeath = 600;  // far more than any death sequence takes

// Gives an empty string when the child is missing or not a label, as the cast is null for both;
// the box itself must exist.
std::string labelText(const engine::Node* box, int labelTag) {
    const auto* label = dynamic_cast<const engine::Label*>(box->getChildByTag(labelTag));
    return label ? label->getString() : "";
}

}  // namespace

void AttemptFixture::SetUp() {
    engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
}

void AttemptFixture::TearDown() {
    // The sink captured this fixture, so it must go before the fixture does.
    engine::setLogSink(nullptr);
}

gameRun& AttemptFixture::startStage(const std::string& line, int stageNumber) {
    rewriteStage(line, stageNumber);
    run_ = &game.startStage(stageNumber);
    return *run_;
}

void AttemptFixture::rewriteStage(const std::string& line, int stageNumber) {
    game.writeStage(stageNumber, line + "\n");
}

void AttemptFixture::tap(float x, float y) {
    game.tap({x, y});
    frames(2);
}

void AttemptFixture::runTo(float x) {
    // Death also ends the wait, so an early one fails on the next line instead of using up 3000
    // frames.
    ASSERT_TRUE(framesUntil([&] { return run().courier.pcPos.x >= x || run().death.isDie; }, 3000));
    ASSERT_FALSE(run().death.isDie) << "died at x " << run().courier.pcPos.x << " before reaching " << x;
}

void AttemptFixture::dieAndWait() {
    // At most 5600 frames: 5000 to meet the death, 600 for its sequence.
    ASSERT_TRUE(framesUntil([&] { return run().death.isRestartReady; }, 5000 + kFramesOfADeath))
        << "no death: the courier is at x " << run().courier.pcPos.x;
}

void AttemptFixture::restart() {
    ASSERT_TRUE(run().death.isRestartReady);
    tap(880, 400);
    ASSERT_FALSE(run().death.isDie);
    ASSERT_FALSE(run().status.isStart);
}

engine::Node* AttemptFixture::batchChild(int tag) const {
    return run().courier.pcBatch->getChildByTag(tag);
}

engine::Node* AttemptFixture::layerChild(int tag) const {
    return run().getChildByTag(tag);
}

std::string AttemptFixture::pcTalkText() const {
    return labelText(run().view.pcTalkBox, run::kTagPcTalkLabel);
}

std::string AttemptFixture::evilTalkText() const {
    return labelText(run().view.evilTalkBox, run::kTagEvilTalkLabel);
}

int AttemptFixture::logCount(const std::string& line) const {
    // Only whole lines equal to the given one count.
    return static_cast<int>(std::count(logLines.begin(), logLines.end(), line));
}
