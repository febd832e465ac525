#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "app/SolutionFile.h"
#include "engine/input/TouchHandler.h"

class gameRun;

// `parcel-rush --record FILE`: watches every touch (as a handler that claims nothing away from the
// game) and the run's attempts; when an attempt is cleared by hand, its touches are written to FILE in
// the solution format (SolutionFile.h), frame 0 being the touch that started it. An attempt after a
// death starts 25.2 world units further on than a stage's first attempt, so its touches are moved 28
// frames later to fit a fresh start. An attempt in which auto-play ran is not the player's and is not
// written.
//
// A stage played from its text (stageSource) is checked against that text, not against a stage file.
class ClearRecorder : public engine::TouchHandler {
public:
    using ClearTaker = std::function<void(SolutionFile)>;

    explicit ClearRecorder(std::string path);
    // Hands each clear's solution to `taker` rather than writing a file (the stage editor's play).
    explicit ClearRecorder(ClearTaker taker);
    ~ClearRecorder() override;

    // After every frame, with the Director's frame number and the run on screen (or nullptr).
    void afterFrame(std::int64_t frame, const gameRun* run);

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

private:
    void note(ScriptEvent::Kind kind, const engine::Touch& touch);
    void startAttempt(std::int64_t frame, const gameRun& run);
    void writeClear(int stageNumber);
    std::optional<SolutionFile> solutionOfClear(int stageNumber);

    std::string path_;
    ClearTaker taker_;
    std::vector<ScriptEvent> touches_;  // Director frame numbers
    const gameRun* run_ = nullptr;
    bool started_ = false;
    bool finishing_ = false;
    bool autoPlayed_ = false;
    bool afterDeath_ = false;
    std::int64_t attemptStart_ = 0;
};
