#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/RunStateHash.h"
#include "data/GameGlobals.h"
#include "engine/platform/Director.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/service/AudioEngine.h"
#include "engine/service/UserDefault.h"
#include "replay/GameSession.h"
#include "replay/StageAssets.h"
#include "run/gameRun.h"
#include "support/HeadlessEngine.h"
#include "tests/game/run/CommittedSolution.h"
#include "ui/PracticeSwitch.h"

namespace {

constexpr int kLastFrame = 20000;
constexpr int kFramesPastCheckpoint = 40;  // well short of the next checkpoint

// The solution's events by the session frame they come on, injected one frame ahead, so that none is
// left queued when the run gives way to another.
class Feeder {
public:
    explicit Feeder(const std::vector<ScriptEvent>& events) {
        for (const ScriptEvent& event : events) byFrame_.emplace(event.frame, event);
    }
    // Injects the events of session frame `frame` on session frame `at`.
    void feed(GameSession& session, long frame, long at) {
        auto [first, last] = byFrame_.equal_range(frame);
        for (auto it = first; it != last; ++it) {
            ScriptEvent event = it->second;
            event.frame = at;
            session.inject(event);
        }
    }

private:
    std::multimap<long, ScriptEvent> byFrame_;
};

// A plain attempt: each run frame's hash, the run frame before each session frame's update, the
// clear's run frame, and the checkpoints a practice run of the same touches passes.
struct PlainRun {
    std::map<int, std::uint64_t> hashByRunFrame;
    std::map<long, int> runFrameBefore;  // session frame → run frames played before its update
    int clearRunFrame = -1;
    std::vector<Checkpoint> checkpoints;
};

PlainRun playPlain(int stage, bool isPractice) {
    PlainRun plain;
    const std::vector<ScriptEvent> solution = committedSolution(stage);
    Feeder feeder(solution);
    GameSession session({support::HeadlessEngine::assetRoot(), {}, false, {}});
    const std::string error = session.enterStage(stage, isPractice);
    if (!error.empty()) throw std::runtime_error(error);
    Outcome outcome;
    while (session.nextFrame() <= kLastFrame && !outcome.died()) {
        const long frame = session.nextFrame();
        feeder.feed(session, frame, frame);
        plain.runFrameBefore[frame] = session.run().practice.runFrame;
        outcome = session.step();
        plain.hashByRunFrame[session.run().practice.runFrame] = runStateHash(session.run());
        if (outcome.cleared() && plain.clearRunFrame < 0)
            plain.clearRunFrame = session.run().practice.runFrame;
        if (session.run().finish.isFinishKicked) break;
    }
    plain.checkpoints = session.run().practice.checkpoints;
    return plain;
}

struct Case {
    int stage;
    int checkpointIndex;  // counted from the last one the solution passes when negative
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << "stage " << c.stage << ", checkpoint " << c.checkpointIndex;
}

class PracticeTest : public ::testing::TestWithParam<Case> {};

// A practice attempt plays the solution past checkpoint k, goes back to it, and then gets the rest of
// the solution: every frame from the checkpoint on has the plain attempt's hash, and the clear comes on
// the plain attempt's frame.
TEST_P(PracticeTest, GoingBackToACheckpointThenTheRestOfTheSolutionClearsAsThePlainRunDoes) {
    const Case c = GetParam();
    const PlainRun plain = playPlain(c.stage, false);
    ASSERT_GT(plain.clearRunFrame, 0) << "the solution clears the stage";
    const std::vector<Checkpoint> checkpoints = playPlain(c.stage, true).checkpoints;
    ASSERT_GE(checkpoints.size(), 3u);
    const std::size_t index = c.checkpointIndex >= 0 ? static_cast<std::size_t>(c.checkpointIndex)
                                                     : checkpoints.size() + c.checkpointIndex;
    ASSERT_LT(index, checkpoints.size());
    const Checkpoint target = checkpoints[index];
    // Checkpoints come at least every few seconds.
    for (std::size_t i = 1; i < checkpoints.size(); ++i) {
        EXPECT_GE(checkpoints[i].frame - checkpoints[i - 1].frame, PracticeState::kCheckpointSpacingFrames);
    }

    const std::vector<ScriptEvent> solution = committedSolution(c.stage);
    Feeder feeder(solution);
    GameSession session({support::HeadlessEngine::assetRoot(), {}, false, {}});
    ASSERT_EQ(session.enterStage(c.stage, true), "");
    while (session.run().practice.runFrame < target.frame + kFramesPastCheckpoint) {
        const long frame = session.nextFrame();
        feeder.feed(session, frame, frame);
        ASSERT_FALSE(session.step().died());
    }
    ASSERT_EQ(session.run().practice.checkpoints.size(), index + 1);
    session.run().goBackToCheckpoint();

    // The stage is built afresh and caught up; the countdown holds the run at the checkpoint.
    for (int i = 0; i < 1000 && !(session.hasRun() && session.run().practice.countdownFrames > 0); ++i) {
        session.step();
    }
    ASSERT_TRUE(session.hasRun());
    const gameRun& back = session.run();
    EXPECT_TRUE(back.practice.isPractice);
    EXPECT_EQ(back.practice.checkpoint.frame, target.frame);
    EXPECT_EQ(back.practice.runFrame, target.frame);
    EXPECT_EQ(back.courier.pcPos.x, target.x);
    EXPECT_EQ(runStateHash(back), plain.hashByRunFrame.at(target.frame)) << "the state at the checkpoint";
    while (session.run().practice.countdownFrames > 0) session.step();

    // The rest of the solution, on the run frames it came on.
    std::map<int, long> sessionFrameOf;
    for (const auto& [frame, runFrame] : plain.runFrameBefore) sessionFrameOf.emplace(runFrame, frame);
    int clearRunFrame = -1;
    int compared = 0;
    for (int i = 0; i < kLastFrame && !session.run().finish.isFinishKicked; ++i) {
        const int runFrame = session.run().practice.runFrame;
        if (auto it = sessionFrameOf.find(runFrame); it != sessionFrameOf.end()) {
            feeder.feed(session, it->second, session.nextFrame());
        }
        const Outcome outcome = session.step();
        ASSERT_FALSE(outcome.died()) << "run frame " << session.run().practice.runFrame;
        const int after = session.run().practice.runFrame;
        ASSERT_EQ(runStateHash(session.run()), plain.hashByRunFrame.at(after)) << "run frame " << after;
        ++compared;
        if (outcome.cleared() && clearRunFrame < 0) clearRunFrame = after;
    }
    EXPECT_EQ(clearRunFrame, plain.clearRunFrame);
    EXPECT_GT(compared, 60);
}

// What a player may do while the run is caught up, as the window reports it: a finger on the jump half,
// a key bound to the kick half, the back key.
void sendPlayersInput(engine::Director& director, int id) {
    engine::PlatformEvent finger;
    finger.kind = engine::PlatformEvent::Kind::Touch;
    finger.touchId = id;
    finger.location = engine::Vec2(240, 320);
    director.handlePlatformEvent(finger);
    director.handlePlatformEvent(
        engine::PlatformEvent::key(true, id + 1, engine::MenuCommand::None, engine::Vec2(720, 320)));
    engine::PlatformEvent back;
    back.kind = engine::PlatformEvent::Kind::BackKey;
    director.handlePlatformEvent(back);
}

// Going back from the end of the longest stage: the catch-up runs a share of the run's frames in each
// of several turns, so none takes long, while the player touches, presses a key and the back key in
// every one of them; none of it reaches the run, which comes to the attempt's own state.
TEST(PracticeCatchUpTest, SpreadsOverSeveralTurnsTakesNoInputAndReachesTheAttemptsState) {
    constexpr int kStage = 20;
    const PlainRun plain = playPlain(kStage, true);
    ASSERT_FALSE(plain.checkpoints.empty());
    const Checkpoint target = plain.checkpoints.back();
    ASSERT_GT(target.frame, 4 * PracticeState::kCatchUpFramesPerTurn);
    Feeder feeder(committedSolution(kStage));
    GameSession session({support::HeadlessEngine::assetRoot(), {}, false, {}});
    ASSERT_EQ(session.enterStage(kStage, true), "");
    while (session.run().practice.runFrame < target.frame + kFramesPastCheckpoint) {
        const long frame = session.nextFrame();
        feeder.feed(session, frame, frame);
        ASSERT_FALSE(session.step().died());
    }
    const std::size_t touchesToCheckpoint = session.run().practice.touchesBefore(target.frame).size();
    session.run().goBackToCheckpoint();

    engine::Director& director = *engine::Director::getInstance();
    std::vector<int> runFramesOfTurns;  // run frames each catching-up turn played
    int lastRunFrame = 0;
    for (int turn = 0; turn < 100 && !(session.hasRun() && session.run().practice.countdownFrames > 0);
         ++turn) {
        const bool isCatchingUp = director.isCatchingUp();
        if (isCatchingUp) sendPlayersInput(director, 10 * turn);
        session.step();
        const int runFrame = session.hasRun() ? session.run().practice.runFrame : 0;
        if (isCatchingUp) runFramesOfTurns.push_back(runFrame - lastRunFrame);
        lastRunFrame = runFrame;
    }
    ASSERT_TRUE(session.hasRun());
    const int turns =
        (target.frame + PracticeState::kCatchUpFramesPerTurn - 1) / PracticeState::kCatchUpFramesPerTurn;
    ASSERT_EQ(runFramesOfTurns.size(), static_cast<std::size_t>(turns));
    for (std::size_t i = 0; i + 1 < runFramesOfTurns.size(); ++i) {
        EXPECT_EQ(runFramesOfTurns[i], PracticeState::kCatchUpFramesPerTurn) << "turn " << i;
    }
    const gameRun& back = session.run();
    EXPECT_EQ(back.practice.runFrame, target.frame);
    EXPECT_FALSE(back.status.isPaused);
    EXPECT_EQ(back.practice.touches.size(), touchesToCheckpoint) << "the attempt's touches, and no other";
    EXPECT_EQ(runStateHash(back), plain.hashByRunFrame.at(target.frame)) << "the state at the checkpoint";
}

// A touch on the jump half of the screen, for the death's curtain.
void tap(GameSession& session, int id) {
    for (ScriptEvent::Kind kind : {ScriptEvent::Kind::Began, ScriptEvent::Kind::Ended}) {
        ScriptEvent event;
        event.kind = kind;
        event.frame = session.nextFrame() + (kind == ScriptEvent::Kind::Ended ? 1 : 0);
        event.x = 240;
        event.y = 320;
        event.touchId = id;
        session.inject(event);
    }
}

// The solution up to a little past its second checkpoint, then no touch: he dies; the touch that
// would restart takes him back to that checkpoint instead, and no Auto item is offered.
TEST(PracticeDeathTest, ADeathGoesBackToTheLastCheckpointPassed) {
    constexpr int kStage = 1;
    Feeder feeder(committedSolution(kStage));
    GameSession session({support::HeadlessEngine::assetRoot(), {}, false, {}});
    ASSERT_EQ(session.enterStage(kStage, true), "");
    CATO = 3;
    while (session.run().practice.checkpoints.size() < 2 ||
           session.run().practice.runFrame <
               session.run().practice.checkpoints[1].frame + kFramesPastCheckpoint) {
        const long frame = session.nextFrame();
        feeder.feed(session, frame, frame);
        ASSERT_FALSE(session.step().died());
    }
    Outcome outcome;
    for (int i = 0; i < kLastFrame && !outcome.died(); ++i) outcome = session.step();
    ASSERT_TRUE(outcome.died());
    const std::vector<Checkpoint> passed = session.run().practice.checkpoints;
    for (int i = 0; i < 600 && session.hasRun() && !session.run().death.isRestartReady; ++i) session.step();
    ASSERT_TRUE(session.run().death.isRestartReady);
    EXPECT_EQ(session.run().death.dieCount, 0);
    tap(session, 3);
    for (int i = 0; i < 1000 && !(session.hasRun() && session.run().practice.countdownFrames > 0); ++i) {
        session.step();
    }
    ASSERT_TRUE(session.hasRun());
    const gameRun& back = session.run();
    EXPECT_TRUE(back.practice.isPractice);
    EXPECT_EQ(back.practice.checkpoint.frame, passed.back().frame);
    EXPECT_EQ(back.courier.pcPos.x, passed.back().x);
    EXPECT_FALSE(back.death.isDie);
    EXPECT_EQ(back.practice.checkpoints.size(), passed.size()) << "the checkpoints up to it, found again";
}

// The stage music started long before the checkpoint; after going back it waits through the countdown
// at the checkpoint's time in the stage, and goes on from there with the player.
TEST(PracticeDeathTest, TheMusicFollowsTheCheckpointsTime) {
    constexpr int kStage = 1;
    Feeder feeder(committedSolution(kStage));
    GameSession session({support::HeadlessEngine::assetRoot(), {}, false, {}});
    ASSERT_EQ(session.enterStage(kStage, true), "");
    MUSIC = 1;  // the session keeps it off
    while (session.run().practice.checkpoints.size() < 2) {
        const long frame = session.nextFrame();
        feeder.feed(session, frame, frame);
        ASSERT_FALSE(session.step().died());
    }
    const int musicStart = session.run().practice.musicStartFrame;
    ASSERT_GE(musicStart, 0) << "the music started before the second checkpoint";
    const Checkpoint target = session.run().practice.checkpoints.back();
    session.run().goBackToCheckpoint();
    for (int i = 0; i < 1000 && !(session.hasRun() && session.run().practice.countdownFrames > 0); ++i) {
        session.step();
    }
    ASSERT_TRUE(session.hasRun());
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    ASSERT_TRUE(audio->isDeviceOpen()) << "SDL's dummy sound driver plays the music";
    EXPECT_EQ(session.run().practice.musicStartFrame, musicStart) << "the catch-up started it on its frame";
    const double checkpointTime = (target.frame - musicStart) / 60.0;
    EXPECT_NEAR(audio->backgroundMusicPosition(), checkpointTime, 0.05);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "it waits through the countdown";
    while (session.run().practice.countdownFrames > 0) session.step();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_GE(audio->backgroundMusicPosition(), checkpointTime - 0.05);
    MUSIC = 0;
}

// A practice clear saves nothing and pays nothing.
TEST(PracticeDeathTest, APracticeClearIsNeitherSavedNorRewarded) {
    constexpr int kStage = 3;
    Feeder feeder(committedSolution(kStage));
    GameSession session({support::HeadlessEngine::assetRoot(), {}, false, {}});
    ASSERT_EQ(session.enterStage(kStage, true), "");
    const int autoItems = CATO;
    const std::string savedClears = engine::UserDefault::getInstance()->getStringForKey("CLSTG", "");
    ASSERT_EQ(STGCL[kStage - 1], 0);
    for (int i = 0; i < kLastFrame && !session.run().finish.isStageOver; ++i) {
        const long frame = session.nextFrame();
        feeder.feed(session, frame, frame);
        ASSERT_FALSE(session.step().died());
    }
    ASSERT_TRUE(session.run().finish.isStageOver);
    for (int i = 0; i < 300; ++i) session.step();  // the result popup opens, the reward would be paid
    EXPECT_EQ(STGCL[kStage - 1], 0);
    EXPECT_EQ(CATO, autoItems);
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("CLSTG", ""), savedClears);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("RWPEND", 0), 0);
}

// The pause popup's switch starts the stage again in practice, and again out of it.
TEST(PracticeDeathTest, ThePausePopupsSwitchTurnsPracticeOnAndOff) {
    GameSession session({support::HeadlessEngine::assetRoot(), {}, false, {}});
    ASSERT_EQ(session.enterStage(2), "");
    for (bool expected : {true, false}) {
        SCOPED_TRACE(expected ? "on" : "off");
        tap(session, 1);  // the start touch
        for (int i = 0; i < 30; ++i) session.step();
        ScriptEvent back;
        back.kind = ScriptEvent::Kind::BackKey;
        back.frame = session.nextFrame();
        session.inject(back);
        for (int i = 0; i < 5; ++i) session.step();
        ASSERT_TRUE(session.run().status.isPaused);
        ScriptEvent press;
        press.frame = session.nextFrame();
        press.x = 395 + PracticeSwitch::kWidth / 2;
        press.y = 205 + PracticeSwitch::kHeight / 2;  // design coordinates, y up
        press.touchId = 2;
        for (ScriptEvent::Kind kind : {ScriptEvent::Kind::Began, ScriptEvent::Kind::Ended}) {
            press.kind = kind;
            session.inject(press);
            ++press.frame;
        }
        for (int i = 0; i < 30 && !(session.hasRun() && session.run().practice.isPractice == expected &&
                                    !session.run().status.isPaused);
             ++i) {
            session.step();
        }
        ASSERT_TRUE(session.hasRun());
        EXPECT_EQ(session.run().practice.isPractice, expected);
        EXPECT_FALSE(session.run().status.isStart) << "the stage again from its start";
    }
}

// How the attempt came to be in practice: chosen for the stage, or turned on from the pause popup of a
// plain attempt, by a touch on its switch or by the keys (Up from "resume" to the switch, then Return).
enum class PracticeFrom { StageStart, PauseByTouch, PauseByKeys };

void PrintTo(PracticeFrom from, std::ostream* out) {
    *out << (from == PracticeFrom::StageStart     ? "stage start"
             : from == PracticeFrom::PauseByTouch ? "pause, touch"
                                                  : "pause, keys");
}

void injectAt(GameSession& session, ScriptEvent event, long frame) {
    event.frame = frame;
    session.inject(event);
}

void pressKey(GameSession& session, int scancode) {
    ScriptEvent key;
    key.keyCode = scancode;
    key.kind = ScriptEvent::Kind::KeyDown;
    injectAt(session, key, session.nextFrame());
    session.step();
    key.kind = ScriptEvent::Kind::KeyUp;
    injectAt(session, key, session.nextFrame());
    session.step();
}

void tapAt(GameSession& session, float x, float y, int id) {
    ScriptEvent touch;
    touch.x = x;
    touch.y = y;
    touch.touchId = id;
    for (ScriptEvent::Kind kind : {ScriptEvent::Kind::Began, ScriptEvent::Kind::Ended}) {
        touch.kind = kind;
        injectAt(session, touch, session.nextFrame());
        session.step();
    }
}

void switchPracticeOnFromThePausePopup(GameSession& session, PracticeFrom from) {
    tapAt(session, 700, 300, 1);  // the start touch
    for (int i = 0; i < 30; ++i) session.step();
    if (from == PracticeFrom::PauseByTouch) {
        tapAt(session, 60, 600, 1);  // the pause corner
    } else {
        ScriptEvent back;
        back.kind = ScriptEvent::Kind::BackKey;
        injectAt(session, back, session.nextFrame());
        session.step();
    }
    for (int i = 0; i < 5; ++i) session.step();
    ASSERT_TRUE(session.run().status.isPaused);
    if (from == PracticeFrom::PauseByTouch) {
        tapAt(session, 395 + PracticeSwitch::kWidth / 2, 205 + PracticeSwitch::kHeight / 2, 1);
    } else {
        pressKey(session, SDL_SCANCODE_UP);
        pressKey(session, SDL_SCANCODE_RETURN);
    }
    for (int i = 0; i < 60 && !(session.hasRun() && session.run().practice.isPractice); ++i) session.step();
    ASSERT_TRUE(session.hasRun());
    ASSERT_TRUE(session.run().practice.isPractice);
    ASSERT_FALSE(session.run().status.isStart) << "the stage again from its start";
}

class PracticeGoingBack : public ::testing::TestWithParam<PracticeFrom> {};

// Stage 1 in practice, the solution without its last touch: he dies; a touch after the curtain goes
// back to the last checkpoint, its finger held down through the catch-up with the id the attempt's
// own touches had, as a player's finger is. The catch-up reaches exactly the state the attempt had.
TEST_P(PracticeGoingBack, WithTheFingerStillDownReachesTheAttemptsStateAtTheCheckpoint) {
    constexpr int kStage = 1;
    GameSession session({support::HeadlessEngine::assetRoot(), {}, false, {}});
    ASSERT_EQ(session.enterStage(kStage, GetParam() == PracticeFrom::StageStart), "");
    if (GetParam() != PracticeFrom::StageStart) {
        ASSERT_NO_FATAL_FAILURE(switchPracticeOnFromThePausePopup(session, GetParam()));
    }
    for (int i = 0; i < 10; ++i) session.step();

    std::vector<ScriptEvent> solution = committedSolution(kStage);
    long lastBegan = 0;
    for (const ScriptEvent& event : solution)
        if (event.kind == ScriptEvent::Kind::Began) lastBegan = event.frame;
    std::erase_if(solution, [lastBegan](const ScriptEvent& event) { return event.frame >= lastBegan; });
    Feeder feeder(solution);
    const long offset = session.nextFrame() - solution.front().frame;
    std::map<int, std::uint64_t> attemptHash;
    Outcome outcome;
    for (int i = 0; i < kLastFrame && !outcome.died(); ++i) {
        const long frame = session.nextFrame();
        feeder.feed(session, frame - offset, frame);
        outcome = session.step();
        attemptHash[session.run().practice.runFrame] = runStateHash(session.run());
    }
    ASSERT_TRUE(outcome.died());
    const std::vector<Checkpoint> passed = session.run().practice.checkpoints;
    ASSERT_GE(passed.size(), 3u) << "he died far into the stage";
    for (int i = 0; i < 600 && !session.run().death.isRestartReady; ++i) session.step();
    ASSERT_TRUE(session.run().death.isRestartReady);
    // The finger that goes back is the attempt's own finger, held until the run is back.
    ScriptEvent goBack;
    goBack.x = 700;
    goBack.y = 300;
    goBack.touchId = 1;
    injectAt(session, goBack, session.nextFrame());
    for (int i = 0; i < 1000 && !(session.hasRun() && session.run().practice.countdownFrames > 0); ++i) {
        session.step();
    }
    goBack.kind = ScriptEvent::Kind::Ended;
    injectAt(session, goBack, session.nextFrame());
    session.step();
    ASSERT_TRUE(session.hasRun());
    const gameRun& back = session.run();
    EXPECT_TRUE(back.practice.isPractice);
    EXPECT_EQ(back.practice.checkpoint.frame, passed.back().frame);
    EXPECT_EQ(back.practice.runFrame, passed.back().frame);
    EXPECT_FALSE(back.death.isDie);
    EXPECT_EQ(back.courier.pcPos.x, passed.back().x);
    EXPECT_EQ(runStateHash(back), attemptHash.at(passed.back().frame)) << "the state at the checkpoint";
}

INSTANTIATE_TEST_SUITE_P(Practice, PracticeGoingBack,
                         ::testing::Values(PracticeFrom::StageStart, PracticeFrom::PauseByTouch,
                                           PracticeFrom::PauseByKeys),
                         [](const ::testing::TestParamInfo<PracticeFrom>& info) {
                             return info.param == PracticeFrom::StageStart     ? "FromTheStageStart"
                                    : info.param == PracticeFrom::PauseByTouch ? "FromThePauseSwitchByTouch"
                                                                               : "FromThePauseSwitchByKeys";
                         });

INSTANTIATE_TEST_SUITE_P(Stages, PracticeTest,
                         ::testing::Values(Case{1, 0}, Case{1, -1}, Case{7, 2}, Case{13, 1}, Case{20, -1}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             const int k = info.param.checkpointIndex;
                             return "Stage" + std::to_string(info.param.stage) +
                                    (k >= 0 ? "Checkpoint" + std::to_string(k) : "LastCheckpoint");
                         });

}  // namespace
