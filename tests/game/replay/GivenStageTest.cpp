/*
 * Plays stages handed to the game as text and compares them with the same stages played from their
 * files. The helpers load a stage's solution and text, and replay() feeds the solution's touches
 * into a fresh session, collecting a hash of the run's state as it goes along. Equal hash lists
 * mean equal play, which shows both that text and file agree and that no given stage lingers into
 * a later run. The remaining tests cover the verdicts of proveGivenStage and where the clear of a
 * shared stage is recorded.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/RunStateHash.h"
#include "data/GameGlobals.h"
#include "data/MyStages.h"
#include "data/StageSource.h"
#include "mechanics/RunConstants.h"
#include "replay/GameSession.h"
#include "replay/ReplayExit.h"
#include "replay/StageAssets.h"
#include "replay/StageProof.h"
#include "run/gameRun.h"
#include "support/HeadlessEngine.h"
#include "ui/resultPop.h"

namespace {

// The title built from this number is spelled out below as "stage 20 as text", so a change here
// must be made in those strings too.
constexpr int kLongestStage = 20;

std::filesystem::path assets() {
    return support::HeadlessEngine::assetRoot();
}

SolutionFile committedSolution(int stage) {
    // A gtest ASSERT needs a void function, so a solution that fails to load is thrown instead,
    // which fails the calling test with the loader's message.
    stage_assets::CheckedSolution checked =
        stage_assets::loadChecked(assets(), stage, stage_assets::solutionPath(assets(), stage).string());
    if (!checked.solution) throw std::runtime_error(checked.error);
    return *checked.solution;
}

GivenStage givenStageOf(int stage) {
    stage_assets::StageBytes bytes = stage_assets::readStage(assets(), stage);
    if (!bytes.bytes) throw std::runtime_error(bytes.error);
    GivenStage given;
    given.text = *bytes.bytes;
    given.title = "stage " + std::to_string(stage) + " as text";
    given.playsAs = stage;
    return given;
}

struct Replay {
    std::vector<std::uint64_t> hashes;
    Outcome outcome;
};

// `enter` enters the run in the session; the solution's touches follow.
template <class Enter>
Replay replay(const SolutionFile& solution, Enter enter) {
    Replay result;
    // The callback keeps a reference to result, so result is declared first and outlives the
    // session.
    GameSession session({assets(), {}, false, [&result](int, const gameRun& run) {
                             result.hashes.push_back(runStateHash(run));
                         }});
    // The run has to be entered before touches are injected; a non-empty string is the reason it
    // could not be.
    const std::string error = enter(session);
    if (!error.empty()) throw std::runtime_error(error);
    for (const ScriptEvent& event : solution.events) session.inject(event);
    result.outcome = session.runUntilOutcome(replay_tool::kMaxReplayFrames);
    return result;
}

TEST(GivenStageTest, AStagePlayedFromItsTextPlaysAsItsFileFrameByFrame) {
    const SolutionFile solution = committedSolution(kLongestStage);
    const Replay fromFile =
        replay(solution, [](GameSession& session) { return session.enterStage(kLongestStage); });
    const Replay fromText = replay(
        solution, [](GameSession& session) { return session.enterGivenStage(givenStageOf(kLongestStage)); });
    // Two runs failing in the same way would also match, so the file's run must first be a real
    // clear.
    ASSERT_TRUE(fromFile.outcome.cleared()) << fromFile.outcome.describe();
    EXPECT_EQ(fromText.outcome.describe(), fromFile.outcome.describe());
    // Vector equality covers the length as well, so a run that is one hash longer fails too.
    EXPECT_EQ(fromText.hashes, fromFile.hashes);
}

TEST(GivenStageTest, TheNextRunWithoutAGivenStagePlaysTheStageFileAgain) {
    const SolutionFile solution = committedSolution(1);
    const Replay plain = replay(solution, [](GameSession& session) { return session.enterStage(1); });
    // A run of stage 20's text, then a run of stage 1 by its number: the text is not played again.
    const Replay given = replay(
        solution, [](GameSession& session) { return session.enterGivenStage(givenStageOf(kLongestStage)); });
    // The session inside replay() is gone by now, yet the given stage is still set: it outlives
    // its session, and entering stage 1 by number has to drop it.
    ASSERT_NE(stageSource::current(), nullptr);
    const Replay after = replay(solution, [](GameSession& session) { return session.enterStage(1); });
    ASSERT_TRUE(plain.outcome.cleared()) << plain.outcome.describe();
    // Stage 1's touches need not clear stage 20's text; this only shows that another stage was
    // really played in between.
    EXPECT_NE(given.hashes, plain.hashes);
    EXPECT_EQ(after.hashes, plain.hashes);
    EXPECT_EQ(stageSource::current(), nullptr);
}

TEST(GivenStageTest, TheProofReplaysTheSolutionOnTheText) {
    const StageProof proof =
        proveGivenStage(assets(), givenStageOf(kLongestStage), committedSolution(kLongestStage));
    EXPECT_TRUE(proof.proven()) << proof.describe();
    // rfind with position 0 tries only the start of the string, so a result of 0 means "begins
    // with".
    EXPECT_EQ(proof.describe().rfind("proven: cleared at frame ", 0), 0u) << proof.describe();
}

TEST(GivenStageTest, AProofIsRefusedWithItsReason) {
    GivenStage changed = givenStageOf(kLongestStage);
    changed.text.push_back('\n');
    GivenStage broken = givenStageOf(kLongestStage);
    // The zero byte changes the text as well, yet the loader's reason is expected, so that refusal
    // must come ahead of the checksum mismatch.
    broken.text.push_back('\0');
    GivenStage otherStage = givenStageOf(2);
    SolutionFile lateStart = committedSolution(2);
    // Shifting every touch by one frame keeps their spacing, and text and solution still belong
    // together, so only the late start is left to refuse.
    for (ScriptEvent& event : lateStart.events) event.frame += 1;
    struct Case {
        const char* name;
        GivenStage stage;
        SolutionFile solution;
        std::string reasonStart;
    };
    const Case cases[] = {
        {"text changed", changed, committedSolution(kLongestStage), "checksum mismatch: "},
        {"text the loader refuses", broken, committedSolution(kLongestStage),
         "stage \"stage 20 as text\": holds a zero byte"},
        {"solution of another stage", otherStage, committedSolution(1), "checksum mismatch: "},
        {"start touch late", otherStage, lateStart, "its solution: the first touch"},
    };
    for (const Case& c : cases) {
        const StageProof proof = proveGivenStage(assets(), c.stage, c.solution);
        EXPECT_FALSE(proof.proven()) << c.name;
        EXPECT_EQ(proof.describe().rfind(c.reasonStart, 0), 0u) << c.name << ": " << proof.describe();
    }
}

TEST(GivenStageTest, ASolutionCutShortIsRefusedWithTheReplaysOutcome) {
    SolutionFile cut = committedSolution(kLongestStage);
    // Only the events are cut, so the solution still matches the text and the refusal comes from
    // the replay itself.
    cut.events.resize(2);  // the start touch only: the courier runs into the first obstacle
    const StageProof proof = proveGivenStage(assets(), givenStageOf(kLongestStage), cut);
    EXPECT_FALSE(proof.proven());
    EXPECT_TRUE(proof.outcome.died()) << proof.describe();
    EXPECT_EQ(proof.describe(), "its solution does not clear it: " + proof.outcome.describe());
}

// A shared stage's clear: the result popup offers no next stage, the progress marks nothing cleared,
// and "my stages" counts the clear.
TEST(GivenStageTest, ASharedStagesClearGoesToMyStagesNotToTheProgress) {
    GivenStage shared = givenStageOf(kLongestStage);
    shared.shareData = "the link's data";  // what makes it one of my stages
    shared.playsAs = 3;                    // in the place of a stage that has a next one
    const SolutionFile solution = committedSolution(kLongestStage);
    GameSession session({assets(), {}, false, {}});
    ASSERT_EQ(session.enterGivenStage(shared), "");
    // Entering the stage is enough to list it, with no clears yet.
    ASSERT_EQ(myStages::load().size(), 1u);
    EXPECT_EQ(myStages::load().front().clears, 0);
    for (const ScriptEvent& event : solution.events) session.inject(event);
    ASSERT_TRUE(session.runUntilOutcome(replay_tool::kMaxReplayFrames).cleared());
    constexpr int kFramesToTheResult = 600;
    resultPop* result = nullptr;
    for (int i = 0; i < kFramesToTheResult && !result; ++i) {
        session.step();
        // The cast gives null while the popup is not there, which keeps the loop stepping, for at
        // most 600 frames.
        result = dynamic_cast<resultPop*>(session.run().getChildByTag(run::kTagResultPopup));
    }
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->rewardCount, 0);
    result->clickContinue(nullptr);  // no next stage to continue to
    // A few frames let the click take effect, so a wrong move to another stage would show in the
    // checks below.
    for (int i = 0; i < 5; ++i) session.step();
    // NOWSTG counts from zero: playsAs 3 gives 2, and going on to the next stage would give 3.
    EXPECT_EQ(NOWSTG, 2);
    EXPECT_NE(session.run().getChildByTag(run::kTagResultPopup), nullptr);
    for (int stage = 0; stage < kStageCount; ++stage) EXPECT_EQ(STGCL[stage], 0) << "stage " << stage + 1;
    // Still one entry: the clear is counted on the one made at entry, not added as a second.
    ASSERT_EQ(myStages::load().size(), 1u);
    EXPECT_EQ(myStages::load().front().clears, 1);
    EXPECT_EQ(myStages::load().front().title, "stage 20 as text");
}

}  // namespace
