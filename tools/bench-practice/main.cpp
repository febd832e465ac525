// bench-practice [STAGE [ASSET-ROOT]]: plays the stage's solution in practice, headless and undrawn,
// to a little past its last checkpoint, goes back to it (as a death and a touch would), and prints the
// time from there to the countdown (the stage built afresh and caught up, a share of the frames in each
// turn of the loop), each of those turns, and the frames around it.
#include <cstdio>
#include <map>
#include <string>

#include "FrameStats.h"
#include "engine/base/WholeNumber.h"
#include "replay/GameSession.h"
#include "replay/StageAssets.h"
#include "run/gameRun.h"

namespace {

constexpr int kDefaultStage = 20;
constexpr int kFramesPastCheckpoint = 40;
constexpr int kFramesAround = 60;
constexpr int kMaxFrames = 20000;
constexpr int kMaxFramesToCountdown = 1000;
constexpr double kGoalMs = 80.0;
constexpr double kFrameGoalMs = 20.0;

using EventsByFrame = std::multimap<long, ScriptEvent>;

int fail(const std::string& message) {
    std::fprintf(stderr, "bench-practice: %s\n", message.c_str());
    return 1;
}

void feed(GameSession& session, const EventsByFrame& events) {
    auto [first, last] = events.equal_range(session.nextFrame());
    for (auto it = first; it != last; ++it) session.inject(it->second);
}

// The run frame of the last checkpoint the solution passes (0: none).
int lastCheckpoint(const std::filesystem::path& assets, int stage, const EventsByFrame& events) {
    GameSession session({assets, {}, false, {}});
    if (!session.enterStage(stage, true).empty()) return 0;
    for (int i = 0; i < kMaxFrames && !session.run().finish.isFinishing; ++i) {
        feed(session, events);
        if (session.step().died()) return 0;
    }
    const auto& checkpoints = session.run().practice.checkpoints;
    return checkpoints.empty() ? 0 : checkpoints.back().frame;
}

}  // namespace

int main(int argc, char** argv) {
    int stage = kDefaultStage;
    if (argc > 1) {
        const auto parsed = engine::parseWholeNumber(argv[1], 1, 20);
        if (!parsed) return fail(std::string("'") + argv[1] + "' is not a stage number (1 to 20)");
        stage = static_cast<int>(*parsed);
    }
    const std::filesystem::path assets = argc > 2 ? argv[2] : PR_DEFAULT_ASSET_ROOT;
    stage_assets::CheckedSolution checked =
        stage_assets::loadChecked(assets, stage, stage_assets::solutionPath(assets, stage).string());
    if (!checked.solution) return fail(checked.error);
    EventsByFrame events;
    for (const ScriptEvent& event : checked.solution->events) events.emplace(event.frame, event);
    const int checkpoint = lastCheckpoint(assets, stage, events);
    if (checkpoint == 0) return fail("the solution passes no checkpoint");

    // The game keeps the stage's ghost: the attempt's end writes it, the run going back reads it.
    GameSession session({assets, {}, false, {}, true});
    if (const std::string error = session.enterStage(stage, true); !error.empty()) return fail(error);
    FrameStats before;
    while (session.run().practice.runFrame < checkpoint + kFramesPastCheckpoint) {
        const bool measured =
            session.run().practice.runFrame >= checkpoint + kFramesPastCheckpoint - kFramesAround;
        feed(session, events);
        if (measured) before.begin();
        session.step();
        if (measured) before.end();
    }

    const Clocks start = Clocks::now();
    session.run().goBackToCheckpoint();
    FrameStats goingBack;
    for (int i = 0;
         i < kMaxFramesToCountdown && !(session.hasRun() && session.run().practice.countdownFrames > 0);
         ++i) {
        goingBack.begin();
        session.step();
        goingBack.end();
    }
    const Clocks caughtUp = Clocks::now();
    if (!session.hasRun() || session.run().practice.runFrame != checkpoint)
        return fail("did not reach the checkpoint");
    FrameStats after;
    for (int i = 0; i < kFramesAround; ++i) {
        after.begin();
        session.step();
        after.end();
    }

    std::printf("stage %d, back to the checkpoint at run frame %d (x %.1f)\n", stage, checkpoint,
                session.run().practice.checkpoint.x);
    std::printf(
        "going back: %.1f ms wall, %.1f ms cpu, over %ld frames (the longest %.1f ms wall, %.1f ms "
        "cpu; goal: at most %.0f ms, no frame over %.0f ms)\n",
        caughtUp.wallMs - start.wallMs, caughtUp.cpuMs - start.cpuMs, goingBack.frames(), goingBack.worstMs(),
        goingBack.worstFrameCpuMs(), kGoalMs, kFrameGoalMs);
    std::printf("its frames (ms wall):");
    for (const double ms : goingBack.frameWallMs()) std::printf(" %.1f", ms);
    std::printf("\n");
    std::printf("%d frames before: %s\n", kFramesAround, before.summary().c_str());
    std::printf("%d frames after:  %s\n", kFramesAround, after.summary().c_str());
    return 0;
}
