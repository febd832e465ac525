#pragma once

#include <filesystem>
#include <string>

#include "app/SolutionFile.h"
#include "replay/GameSession.h"
#include "replay/Outcome.h"

struct GivenStage;

// The proof that a stage given by its text can be cleared: its solution replayed by the real game,
// headless and without drawing, on a data folder of its own. A solution made for another text (its
// checksum), a text the loader would mend or refuse, or touches that do not make a run prove nothing.
struct StageProof {
    Outcome outcome;    // how the replay ended; Running when it could not start
    std::string error;  // why it was not replayed at all

    bool proven() const { return error.empty() && outcome.cleared(); }
    // One line: "proven: cleared at frame 5311 (x 1608.4)", or why not.
    std::string describe() const;
};

// Needs the engine free: it runs a GameSession of its own (one per process at a time).
StageProof proveGivenStage(const std::filesystem::path& assets, const GivenStage& stage,
                           const SolutionFile& solution, const GameSession::FrameObserver& onFrame = {});

// Why `solution` cannot be replayed on the stage of `text`, empty when it can.
std::string solutionProblem(const SolutionFile& solution, const std::vector<unsigned char>& text);
