// The run records each attempt's end in the stage's stats: plain deaths and a clear of the real stage 1
// by injected touches, a practice death apart from them, all read back from the file after a restart.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "app/InputScript.h"
#include "data/StageStatsFile.h"
#include "engine/service/UserDefault.h"
#include "replay/GameSession.h"
#include "replay/StageAssets.h"
#include "run/gameRun.h"
#include "support/HeadlessEngine.h"
#include "tests/game/run/CommittedSolution.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace {

constexpr int kStage = 1;
constexpr int kLastFrame = 20000;
constexpr int kResultFrames = 600;  // from the finish line to the result popup, at most

// Only the touch that starts the run, then nothing: the courier runs into the stage's first obstacle.
std::vector<ScriptEvent> startTouchOnly() {
    ScriptEvent began = committedSolution(kStage).front();
    ScriptEvent ended = began;
    ended.kind = ScriptEvent::Kind::Ended;
    ended.frame = began.frame + 1;
    return {began, ended};
}

struct Played {
    Outcome outcome;
    int frames = 0;  // run frames from the start touch to the end
};

// One attempt in a session of its own on `folder`, as a player starting the game for it.
Played play(const std::filesystem::path& folder, const std::vector<ScriptEvent>& events, bool isPractice) {
    GameSession session({support::HeadlessEngine::assetRoot(), folder, false, {}});
    if (const std::string error = session.enterStage(kStage, isPractice); !error.empty())
        throw std::runtime_error(error);
    for (const ScriptEvent& event : events) session.inject(event);
    Played played;
    played.outcome = session.runUntilOutcome(kLastFrame);
    // The clear counts once the result shows, after the finish walk and the final kick.
    for (int i = 0; i < kResultFrames && session.hasRun() && session.run().attemptRecord.isOpen; ++i)
        session.step();
    if (session.hasRun())
        played.frames = session.run().practice.runFrame - session.run().attemptRecord.startFrame;
    return played;
}

TEST(StageStatsRecording, DeathsAndAClearByTouchesAreReadBackAfterARestart) {
    TempFolder folder;
    const Played first = play(folder.path(), startTouchOnly(), false);
    ASSERT_TRUE(first.outcome.died()) << first.outcome.describe();
    const Played second = play(folder.path(), startTouchOnly(), false);
    ASSERT_TRUE(second.outcome.died());
    const Played practice = play(folder.path(), startTouchOnly(), true);
    ASSERT_TRUE(practice.outcome.died());
    const Played clear = play(folder.path(), committedSolution(kStage), false);
    ASSERT_TRUE(clear.outcome.cleared()) << clear.outcome.describe();

    engine::UserDefault::setDataFolder(folder.path());
    StageStatsFile::forget();
    const StageStats& read = StageStatsFile::current().of(kStage - 1);
    EXPECT_EQ(read.plain.attempts, 3);
    EXPECT_EQ(read.plain.deaths, 2);
    EXPECT_EQ(read.plain.clears, 1);
    const int place = StageTally::placeOf(first.outcome.x);
    ASSERT_EQ(read.plain.deathPlaces.size(), static_cast<std::size_t>(place) + 1);
    EXPECT_EQ(read.plain.deathPlaces[place], 2) << "both deaths where the first obstacle stands";
    EXPECT_GT(read.plain.bestDistance, static_cast<int>(first.outcome.x)) << "the clear went furthest";
    EXPECT_NEAR(read.plain.framesPlayed, first.frames + second.frames + clear.frames, 3);
    // Each attempt's time runs from its start touch to its end: about the frames the outcome counts.
    EXPECT_NEAR(first.frames, first.outcome.frame, 2);
    EXPECT_GE(clear.frames, clear.outcome.frame);

    EXPECT_EQ(read.practice.attempts, 1) << "practice is counted apart";
    EXPECT_EQ(read.practice.deaths, 1);
    EXPECT_EQ(read.practice.clears, 0);
    EXPECT_EQ(read.practice.deathPlaces.size(), static_cast<std::size_t>(place) + 1);
}

// The death is counted at once, but written only once the curtain has closed over a still screen.
TEST(StageStatsRecording, ADeathIsWrittenOnceTheCurtainHasClosed) {
    TempFolder folder;
    GameSession session({support::HeadlessEngine::assetRoot(), folder.path(), false, {}});
    ASSERT_EQ(session.enterStage(kStage), "");
    for (const ScriptEvent& event : startTouchOnly()) session.inject(event);
    ASSERT_TRUE(session.runUntilOutcome(kLastFrame).died());
    while (session.run().attemptRecord.isOpen) session.step();
    const std::filesystem::path file = folder.path() / StageStatsFile::kFileName;
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing written in the frames of the death";
    for (int i = 0; i < kResultFrames && !session.run().death.isRestartReady; ++i) session.step();
    ASSERT_TRUE(session.run().death.isRestartReady);
    const StageStatsParse written = parseStageStats(contentsOf(file));
    ASSERT_TRUE(written.book) << written.error;
    EXPECT_EQ((*written.book)[kStage - 1].plain.deaths, 1);
}

// An attempt that Auto starts after a death is an attempt too.
TEST(StageStatsRecording, AnAttemptStartedByAutoIsCounted) {
    TempFolder folder;
    {
        GameSession session({support::HeadlessEngine::assetRoot(), folder.path(), false, {}});
        ASSERT_EQ(session.enterStage(kStage), "");
        const std::vector<ScriptEvent> start = startTouchOnly();
        for (const ScriptEvent& event : start) session.inject(event);
        ASSERT_TRUE(session.runUntilOutcome(kLastFrame).died());
        for (int i = 0; i < kResultFrames && !session.run().death.isRestartReady; ++i) session.step();
        for (const ScriptEvent& event : start) session.inject(event);  // the restart touch
        for (int i = 0; i < kResultFrames && session.run().death.isRestartReady; ++i) session.step();
        ASSERT_FALSE(session.run().attemptRecord.isOpen);
        session.run().clickAuto(nullptr);
        EXPECT_TRUE(session.run().attemptRecord.isOpen);
        EXPECT_TRUE(session.runUntilOutcome(kLastFrame).died()) << "Auto replays the start alone: the same death";
        while (session.run().attemptRecord.isOpen) session.step();
    }
    engine::UserDefault::setDataFolder(folder.path());
    StageStatsFile::forget();
    EXPECT_EQ(StageStatsFile::current().of(kStage - 1).plain.attempts, 2);
    EXPECT_EQ(StageStatsFile::current().of(kStage - 1).plain.deaths, 2);
}

}  // namespace
