/*
 * Writes the stage files, starts the real run and drives it by touches and frame steps up to the
 * result popup, whose items it finds by tag and taps. SetUp resets the global progress and sound
 * settings and starts collecting result notifications in posted, which tests read and clear
 * themselves. A stage has to be started before run() or a helper that goes through it is used.
 */
#include "tests/game/run/stageend/StageEndFixture.h"

#include <filesystem>

#include "data/GameGlobals.h"
#include "engine/base/String.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Node.h"
#include "engine/service/NotificationCenter.h"
#include "mechanics/RunConstants.h"
#include "tests/game/run/obstacles/ObstacleFixture.h"
#include "ui/Notifications.h"
#include "ui/resultPop.h"

namespace {

constexpr int kFinishLineCode = -2;
constexpr int kFinishBoxCode = 987;
constexpr float kFinishKickLead = 80.0f;
constexpr int kMaxFramesToResult = 600;

}  // namespace

std::string finishLine(float lineX, float boxY) {
    // A line at 120 with the box at height 30 gives "-2,120,0,0,0;987,520,150,0,0;", as the box
    // record's x is (120 + 80 - 96) * 5 = 520.
    return stageRecord(kFinishLineCode, lineX, 0, 0, 0) +
           stageRecord(kFinishBoxCode, lineX + kFinishKickLead, boxY, 0, 0);
}

void StageEndFixture::SetUp() {
    NOWSTG = 0;
    STGCL.fill(0);
    CATO = 50;
    MUSIC = 1;
    SOUND = 1;
    engine::NotificationCenter::getInstance()->addObserver(
        this, notify::kResult, [this](engine::Ref* object) {
            const auto* text = dynamic_cast<engine::String*>(object);
            // A null object or one that is no String is recorded as "?", so it still counts as a
            // post.
            posted.push_back(text ? text->getString() : "?");
        });
}

void StageEndFixture::TearDown() {
    // The observer's lambda holds this, so it must be gone before the fixture is destroyed.
    engine::NotificationCenter::getInstance()->removeObserver(this, notify::kResult);
}

void StageEndFixture::writeStages(int stageNumber, const std::string& text) {
    // The default goes into every stage first; the requested text must come second or it would be
    // overwritten.
    for (int n = 1; n <= kStageCount; ++n) game.writeStage(n, finishLine(kLineX, kLowBoxY) + "\n");
    game.writeStage(stageNumber, text + "\n");
}

void StageEndFixture::removeStageFile(int stageNumber) {
    // Call this after writeStages, which would write the file again.
    std::filesystem::remove(support::GameHarness::assetRoot() / "txt" /
                            ("stg" + std::to_string(stageNumber) + ".txt"));
}

gameRun& StageEndFixture::startStage(int stageNumber, const std::string& text) {
    writeStages(stageNumber, text);
    return game.startStage(stageNumber);
}

void StageEndFixture::startRunning() {
    game.touch(engine::TouchPhase::Began, 99, {880, 400});
    game.touch(engine::TouchPhase::Ended, 99, {880, 400}, 2);
    frames(2);
    ASSERT_TRUE(run().status.isStart);
}

void StageEndFixture::stepUntil(const std::function<bool()>& done, int maxFrames, const char* what) {
    // A failed ASSERT returns from this helper only; the calling test runs on unless it checks for
    // the failure.
    ASSERT_TRUE(game.stepUntil(done, maxFrames)) << what;
}

void StageEndFixture::runToResultButtons() {
    startRunning();
    stepUntil([this] { return resultButtonsShown(); }, kMaxFramesToResult, "the result popup's buttons");
}

void StageEndFixture::tapCentreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    // The centre is taken in the node's own space, so a 100 by 40 item is tapped at its local (50,
    // 20) wherever its parents have moved it.
    game.tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    frames(2);
}

engine::Node* StageEndFixture::resultItem(int tag) const {
    auto* popup = dynamic_cast<resultPop*>(run().getChildByTag(run::kTagResultPopup));
    return popup ? popup->resultMenu->getChildByTag(tag) : nullptr;
}

// Shown once the entrance has ended: visible, full size, at rest.
bool StageEndFixture::resultButtonsShown() const {
    // The run is checked first because run() dereferences it, and it is null once the title screen
    // has replaced the run.
    const engine::Node* main = game.run() ? resultItem(resultPop::kTagMainItem) : nullptr;
    return main && main->isVisible() && main->getScale() == 1.0f && main->numberOfRunningActions() == 0;
}
