#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "app/InputScript.h"
#include "replay/Outcome.h"

class gameRun;
struct GivenStage;
namespace engine {
class Scene;
}

// The real game, headless and without drawing, playing one stage: the engine on a data folder of its
// own (a temporary one unless told otherwise, so the player's saves are never touched), the run entered
// as `parcel-rush --stage N` enters it, and touches counted from the touch that starts the run.
//
// One session per process. Nothing in it depends on the clock or on other threads, so the stage checker
// can copy one exactly, state and all, by forking the process.
class GameSession {
public:
    // Called after every frame stepped, with its number and the run as that frame left it.
    using FrameObserver = std::function<void(int frame, const gameRun& run)>;

    struct Options {
        std::filesystem::path assets;
        std::filesystem::path dataDir;  // empty: a temporary folder, removed at the end
        bool showGameLog = false;       // the game's log lines go to stderr instead of nowhere
        FrameObserver onFrame;          // none: nothing is told
    };

    explicit GameSession(const Options& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Enters the run of the stage (in practice if asked); the next frame stepped is frame 0. The
    // reason when it cannot.
    std::string enterStage(int stageNumber, bool isPractice = false);
    // The same for a stage played from its text.
    std::string enterGivenStage(GivenStage stage, bool isPractice = false);

    // Queues an event on its frame (counted from the start touch; a frame already past means the next).
    void inject(const ScriptEvent& event);
    // The number of the frame the next step runs.
    int nextFrame() const;
    // Steps one frame and reads the run: died or cleared on it, or still running (also while one run
    // gives way to the next, as a practice run going back to a checkpoint does).
    Outcome step();
    // Steps until the attempt ends or frame `lastFrame` has run.
    Outcome runUntilOutcome(int lastFrame);

    gameRun& run() const;
    // False while one run gives way to the next.
    bool hasRun() const;

private:
    // Runs `scene` (a direct start) until its run has started; the reason when it cannot.
    std::string enterRun(engine::Scene* scene, const std::string& stageName);
    Outcome readOutcome(int frame);
    // After the finish line: the walk until the final kick, unless a fatal contact comes first.
    Outcome confirmClear(Outcome clear);

    std::filesystem::path dataDir_;
    bool ownsDataDir_ = false;
    FrameObserver onFrame_;
    long startFrame_ = 0;  // the Director's number of frame 0
};
