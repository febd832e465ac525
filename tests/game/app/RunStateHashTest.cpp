/*
 * Plays stage 1 without a window from its committed solution and checks the hash of the run's
 * state from both sides: equal runs must hash alike, and a small difference must show. Two tests
 * compare whole runs, with one hash collected after each frame through the session's callback. The
 * last test stops a run in play, then changes and restores one part of its state at a time. A
 * session is used in a fixed order: enter the stage, inject the events, then run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/RunStateHash.h"
#include "replay/GameSession.h"
#include "replay/StageAssets.h"
#include "run/gameRun.h"
#include "support/HeadlessEngine.h"
#include "tests/game/run/CommittedSolution.h"

namespace {

constexpr int kStage = 1;
// An upper bound for runUntilOutcome, so a run that reaches no outcome still ends.
constexpr int kLastFrame = 20000;

// The hash after every frame of stage 1 played with `events`, as the state hasher prints them.
std::vector<std::uint64_t> frameHashes(const std::vector<ScriptEvent>& events) {
    // Declared before the session because the session's callback holds a reference to it and must
    // not outlive it.
    std::vector<std::uint64_t> hashes;
    GameSession session({support::HeadlessEngine::assetRoot(), {}, false, [&hashes](int, const gameRun& run) {
                             hashes.push_back(runStateHash(run));
                         }});
    const std::string error = session.enterStage(kStage);
    // Thrown because gtest's ASSERT macros cannot be used in a function that returns a value; the
    // exception fails the calling test.
    if (!error.empty()) throw std::runtime_error(error);
    for (const ScriptEvent& event : events) session.inject(event);
    session.runUntilOutcome(kLastFrame);
    return hashes;
}

// Both kinds share one touch id and one point, so a Began and an Ended built here form a single
// touch.
ScriptEvent jumpTouch(ScriptEvent::Kind kind, long frame) {
    ScriptEvent event;
    event.kind = kind;
    event.frame = frame;
    event.x = 240;
    event.y = 320;
    event.touchId = 9;
    return event;
}

TEST(RunStateHashTest, TheSameReplayGivesTheSameHashOnEveryFrame) {
    const std::vector<ScriptEvent> solution = committedSolution(kStage);
    const std::vector<std::uint64_t> first = frameHashes(solution);
    const std::vector<std::uint64_t> second = frameHashes(solution);
    // Two empty or very short runs would also compare equal. The length also gives the count of
    // distinct hashes below its weight: 1001 frames need more than 900 different values.
    ASSERT_GT(first.size(), 1000u);
    EXPECT_EQ(first, second);
    // A hash that told nothing apart would pass the line above too: the running courier moves every frame.
    EXPECT_GT(std::set<std::uint64_t>(first.begin(), first.end()).size(), first.size() * 9 / 10);
}

TEST(RunStateHashTest, AnExtraJumpChangesTheHashFromItsFrameOn) {
    std::vector<ScriptEvent> solution = committedSolution(kStage);
    const std::vector<std::uint64_t> plain = frameHashes(solution);
    // Early on the flat start, before the solution's first jump.
    constexpr long kJumpFrame = 20;
    // The third event must come after frame 30, which leaves the extra touch on frames 20 and 21
    // clear of it. With fewer than three events, at() throws.
    ASSERT_GT(solution.at(2).frame, kJumpFrame + 10);
    // Appended behind events with later frames, so the injected list is no longer in frame order.
    solution.push_back(jumpTouch(ScriptEvent::Kind::Began, kJumpFrame));
    solution.push_back(jumpTouch(ScriptEvent::Kind::Ended, kJumpFrame + 1));
    const std::vector<std::uint64_t> jumped = frameHashes(solution);
    // The extra jump may change how long the run lasts; index 20 must still exist before it is
    // read below.
    ASSERT_GT(jumped.size(), static_cast<std::size_t>(kJumpFrame));
    // Index and frame number are the same here, so frames 0 to 19 must match and frame 20, where
    // the touch begins, is the first that has to differ.
    for (long frame = 0; frame < kJumpFrame; ++frame)
        EXPECT_EQ(plain[frame], jumped[frame]) << "frame " << frame;
    EXPECT_NE(plain[kJumpFrame], jumped[kJumpFrame]);
}

float oneStepUp(float value) {
    return std::nextafter(value, INFINITY);
}

// Box2D puts each new body at the head of its list, so the last entry is the oldest body. The
// world must hold at least one body, or the walk starts from null.
b2Body& lastBody(gameRun& run) {
    b2Body* body = run.physics.world->GetBodyList();
    while (body->GetNext()) body = body->GetNext();
    return *body;
}

TEST(RunStateHashTest, EveryPartOfTheStateChangesTheHash) {
    struct Change {
        const char* name;
        std::function<void(gameRun&)> make;
        std::function<void(gameRun&)> undo;
    };
    // Each undo must restore the exact bits, since the hash is compared with the untouched one
    // afterwards. A step up is taken back by nextafter towards -INFINITY, and a flipped flag by
    // flipping it again.
    const Change changes[] = {
        {"courier x by the least float step",
         [](gameRun& run) { run.courier.pcPos.x = oneStepUp(run.courier.pcPos.x); },
         [](gameRun& run) { run.courier.pcPos.x = std::nextafter(run.courier.pcPos.x, -INFINITY); }},
        {"courier y by the least float step",
         [](gameRun& run) { run.courier.pcPos.y = oneStepUp(run.courier.pcPos.y); },
         [](gameRun& run) { run.courier.pcPos.y = std::nextafter(run.courier.pcPos.y, -INFINITY); }},
        {"courier sliding", [](gameRun& run) { run.courier.isSlide = !run.courier.isSlide; },
         [](gameRun& run) { run.courier.isSlide = !run.courier.isSlide; }},
        {"fatal contact", [](gameRun& run) { run.courier.pcBox->isHit = !run.courier.pcBox->isHit; },
         [](gameRun& run) { run.courier.pcBox->isHit = !run.courier.pcBox->isHit; }},
        {"last body's x by the least float step",
         [](gameRun& run) {
             b2Body& body = lastBody(run);
             // SetTransform takes position and angle together; y and the angle go back as they
             // were read, so x alone moves.
             body.SetTransform({oneStepUp(body.GetPosition().x), body.GetPosition().y}, body.GetAngle());
         },
         [](gameRun& run) {
             b2Body& body = lastBody(run);
             body.SetTransform({std::nextafter(body.GetPosition().x, -INFINITY), body.GetPosition().y},
                               body.GetAngle());
         }},
        {"last body's angle by the least float step",
         [](gameRun& run) {
             b2Body& body = lastBody(run);
             body.SetTransform(body.GetPosition(), oneStepUp(body.GetAngle()));
         },
         [](gameRun& run) {
             b2Body& body = lastBody(run);
             body.SetTransform(body.GetPosition(), std::nextafter(body.GetAngle(), -INFINITY));
         }},
    };
    GameSession session({support::HeadlessEngine::assetRoot(), {}, false, {}});
    ASSERT_EQ(session.enterStage(kStage), "");
    for (const ScriptEvent& event : committedSolution(kStage)) session.inject(event);
    // OutOfFrames after 100 frames means the run is still in play, neither cleared nor lost, when
    // its state is examined.
    ASSERT_EQ(session.runUntilOutcome(100).kind, Outcome::Kind::OutOfFrames);
    gameRun& run = session.run();
    ASSERT_NE(run.physics.world->GetBodyList()->GetNext(), nullptr)
        << "the stage has obstacles besides the courier";
    // One reference value serves all the changes. The check after each undo keeps a leftover from
    // one change from making the next one seem to work.
    const std::uint64_t before = runStateHash(run);
    for (const Change& change : changes) {
        change.make(run);
        EXPECT_NE(runStateHash(run), before) << change.name;
        change.undo(run);
        EXPECT_EQ(runStateHash(run), before) << change.name << " undone";
    }
}

}  // namespace
