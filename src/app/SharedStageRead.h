#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/SolutionFile.h"
#include "data/SharedStage.h"
#include "data/StageSource.h"

// A shared stage as its opener takes it: the stage to play and the solution its proof replays.
struct OpenedSharedStage {
    GivenStage stage;  // in the place of the stage its solution names
    SolutionFile solution;
};

struct SharedStageOpening {
    std::optional<OpenedSharedStage> opened;
    std::string error;  // one line naming why, when !opened
};

// Reads a link or a .prstage file's text, its solution and the stage it takes the place of; not yet
// proven (see replay/StageProof.h).
SharedStageOpening readSharedStage(std::string_view linkOrFile);

// The shared stage of `stageText` with `solution` (made for it) and its title and author.
SharedStage makeSharedStage(const std::vector<unsigned char>& stageText, const SolutionFile& solution,
                            const std::string& title, const std::string& author);
