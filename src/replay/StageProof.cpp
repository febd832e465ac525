/*
 * Proves a stage by replaying its solution in a game session, after cheaper checks of the stage,
 * the checksum and the touches have passed. The first problem found ends the work and becomes the
 * error; without one, the outcome of the replay decides.
 */
#include "replay/StageProof.h"

#include <cinttypes>
#include <cstdio>
#include <exception>

#include "data/StageSource.h"
#include "replay/ReplayExit.h"
#include "replay/Touches.h"

namespace {

std::string checksumText(std::uint64_t checksum) {
    // Sixteen hex digits and the terminating zero. Padding keeps the width fixed: 0x1f becomes
    // 000000000000001f.
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, checksum);
    return text;
}

}  // namespace

std::string StageProof::describe() const {
    // The error goes first because the outcome is still the default Running when no replay
    // finished.
    if (!error.empty()) return error;
    if (outcome.cleared()) return "proven: " + outcome.describe();
    return "its solution does not clear it: " + outcome.describe();
}

std::string solutionProblem(const SolutionFile& solution, const std::vector<unsigned char>& text) {
    const std::uint64_t textChecksum = stageFileChecksum(text);
    if (textChecksum != solution.stageChecksum) {
        return "checksum mismatch: the stage text was changed after its solution was made (solution " +
               checksumText(solution.stageChecksum) + ", text " + checksumText(textChecksum) + ")";
    }
    const TouchSplit split = replayableTouches(solution.events);
    return split.error.empty() ? std::string() : "its solution: " + split.error;
}

StageProof proveGivenStage(const std::filesystem::path& assets, const GivenStage& stage,
                           const SolutionFile& solution, const GameSession::FrameObserver& onFrame) {
    StageProof proof;
    proof.error = givenStageProblem(stage);
    if (proof.error.empty()) proof.error = solutionProblem(solution, stage.text);
    if (!proof.error.empty()) return proof;
    try {
        GameSession session({assets, {}, false, onFrame});
        proof.error = session.enterGivenStage(stage);
        if (!proof.error.empty()) return proof;
        // The whole script is queued before the first frame is run, and the frame limit then ends
        // a replay that neither clears nor dies.
        for (const ScriptEvent& event : solution.events) session.inject(event);
        proof.outcome = session.runUntilOutcome(replay_tool::kMaxReplayFrames);
    } catch (const std::exception& failure) {
        // An exception from the session becomes an ordinary refusal, so callers need no handler
        // for it.
        proof.error = std::string("the game could not replay it: ") + failure.what();
    }
    return proof;
}
