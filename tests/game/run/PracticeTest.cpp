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
#include "engine/platform/sdl/SdlInputTranslator.h"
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
    ASSERT_FALSE(runFramesOfTurns.empty());
    EXPECT_EQ(runFramesOfTurns.front(), 0) << "the hand-over to the stage built afresh, undrawn too";
    runFramesOfTurns.erase(runFramesOfTurns.begin());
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

// The player's hands, as the window's input translator gets them: a finger or the mouse at a design point
// (y up), a key, or a pad button.
enum class Device { Finger, Mouse, Keys, Pad };

class Hands {
public:
    explicit Hands(Device device) : device_(device) {}
    // Down (true) or up: the point for a finger or the mouse, the key or the pad button otherwise.
    void send(bool down, engine::Vec2 point, SDL_Scancode key, Uint8 padButton) {
        std::vector<engine::PlatformEvent> out;
        translator_.translate(eventOf(down, point, key, padButton), kWindow, out);
        for (const engine::PlatformEvent& report : out)
            engine::Director::getInstance()->handlePlatformEvent(report);
    }
    // Down in one frame, up in the next.
    void press(GameSession& session, engine::Vec2 point, SDL_Scancode key, Uint8 padButton) {
        for (bool down : {true, false}) {
            send(down, point, key, padButton);
            session.step();
        }
    }
    bool isPointer() const { return device_ == Device::Finger || device_ == Device::Mouse; }

private:
    static constexpr engine::Size kWindow{960.0f, 640.0f};  // the design's size: no bars
    SDL_Event eventOf(bool down, engine::Vec2 point, SDL_Scancode key, Uint8 padButton) const {
        SDL_Event e{};
        switch (device_) {
            case Device::Finger:
                e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
                e.tfinger.touchId = 1;
                e.tfinger.fingerId = 1;
                e.tfinger.x = point.x / kWindow.width;
                e.tfinger.y = (kWindow.height - point.y) / kWindow.height;
                break;
            case Device::Mouse:
                e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = static_cast<int>(point.x);
                e.button.y = static_cast<int>(kWindow.height - point.y);
                break;
            case Device::Keys:
                e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
                e.key.keysym.scancode = key;
                break;
            case Device::Pad:
                e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
                e.cbutton.button = padButton;
                break;
        }
        return e;
    }
    Device device_;
    engine::SdlInputTranslator translator_;
};

// What the player presses: where on the screen, or which key or pad button.
const engine::Vec2 kAnywhere(700, 300);  // the start touch, and the one that goes back after a death
const engine::Vec2 kPauseCorner(60, 600);
const engine::Vec2 kPausePopupsSwitch(395 + PracticeSwitch::kWidth / 2, 205 + PracticeSwitch::kHeight / 2);

void pressAnywhere(Hands& hands, GameSession& session) {
    hands.press(session, kAnywhere, SDL_SCANCODE_SPACE, SDL_CONTROLLER_BUTTON_A);
}

// The start touch, the pause, and the pause popup's switch: its place, or from "resume" up to it and
// pressed.
void switchPracticeOnFromThePausePopup(GameSession& session, Hands& hands) {
    pressAnywhere(hands, session);
    for (int i = 0; i < 30; ++i) session.step();
    hands.press(session, kPauseCorner, SDL_SCANCODE_ESCAPE, SDL_CONTROLLER_BUTTON_START);
    for (int i = 0; i < 5; ++i) session.step();
    ASSERT_TRUE(session.run().status.isPaused);
    if (hands.isPointer()) {
        hands.press(session, kPausePopupsSwitch, SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_INVALID);
    } else {
        hands.press(session, {}, SDL_SCANCODE_UP, SDL_CONTROLLER_BUTTON_DPAD_UP);
        hands.press(session, {}, SDL_SCANCODE_RETURN, SDL_CONTROLLER_BUTTON_A);
    }
    for (int i = 0; i < 60 && !(session.hasRun() && session.run().practice.isPractice); ++i) session.step();
    ASSERT_TRUE(session.hasRun());
    ASSERT_TRUE(session.run().practice.isPractice);
    ASSERT_FALSE(session.run().status.isStart) << "the stage again from its start";
}

// How the attempt came to be in practice (chosen for the stage, or turned on from the pause popup of a
// plain attempt), and the hands that did it and go back after the death.
struct PracticeWay {
    const char* name;
    bool isFromPause;
    Device device;
};

void PrintTo(const PracticeWay& way, std::ostream* out) {
    *out << way.name;
}

class PracticeGoingBack : public ::testing::TestWithParam<PracticeWay> {};

// Stage 1 in practice, the solution without its last touch: he dies; a press after the curtain goes
// back to the last checkpoint, held down through the catch-up as a player's finger is (the mouse's with
// the id the attempt's own touches had). The catch-up reaches exactly the state the attempt had, and
// after the countdown the same hands play on.
TEST_P(PracticeGoingBack, WithThePressStillHeldReachesTheAttemptsStateAtTheCheckpoint) {
    constexpr int kStage = 1;
    Hands hands(GetParam().device);
    GameSession session({support::HeadlessEngine::assetRoot(), {}, false, {}});
    ASSERT_EQ(session.enterStage(kStage, !GetParam().isFromPause), "");
    if (GetParam().isFromPause) {
        ASSERT_NO_FATAL_FAILURE(switchPracticeOnFromThePausePopup(session, hands));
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
    hands.send(true, kAnywhere, SDL_SCANCODE_SPACE, SDL_CONTROLLER_BUTTON_A);
    for (int i = 0; i < 1000 && !(session.hasRun() && session.run().practice.countdownFrames > 0); ++i) {
        session.step();
    }
    hands.send(false, kAnywhere, SDL_SCANCODE_SPACE, SDL_CONTROLLER_BUTTON_A);
    session.step();
    ASSERT_TRUE(session.hasRun());
    const gameRun& back = session.run();
    EXPECT_TRUE(back.practice.isPractice);
    EXPECT_EQ(back.practice.checkpoint.frame, passed.back().frame);
    EXPECT_EQ(back.practice.runFrame, passed.back().frame);
    EXPECT_FALSE(back.death.isDie);
    EXPECT_EQ(back.courier.pcPos.x, passed.back().x);
    EXPECT_EQ(runStateHash(back), attemptHash.at(passed.back().frame)) << "the state at the checkpoint";

    while (session.run().practice.countdownFrames > 0) session.step();
    const std::size_t touches = session.run().practice.touches.size();
    pressAnywhere(hands, session);
    EXPECT_EQ(session.run().practice.touches.size(), touches + 2) << "the hands' press, down and up";
}

INSTANTIATE_TEST_SUITE_P(Practice, PracticeGoingBack,
                         ::testing::Values(PracticeWay{"FromTheStageStart", false, Device::Mouse},
                                           PracticeWay{"FromThePauseSwitchByTouch", true, Device::Finger},
                                           PracticeWay{"FromThePauseSwitchByMouse", true, Device::Mouse},
                                           PracticeWay{"FromThePauseSwitchByKeys", true, Device::Keys},
                                           PracticeWay{"FromThePauseSwitchByPad", true, Device::Pad}),
                         [](const ::testing::TestParamInfo<PracticeWay>& info) {
                             return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Stages, PracticeTest,
                         ::testing::Values(Case{1, 0}, Case{1, -1}, Case{7, 2}, Case{13, 1}, Case{20, -1}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             const int k = info.param.checkpointIndex;
                             return "Stage" + std::to_string(info.param.stage) +
                                    (k >= 0 ? "Checkpoint" + std::to_string(k) : "LastCheckpoint");
                         });

}  // namespace
