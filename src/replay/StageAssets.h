#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/SolutionFile.h"
#include "replay/Touches.h"

// The stage files and their solutions in an asset root: txt/stg<N>.txt and txt/stg<N>.sol.
namespace stage_assets {

std::filesystem::path stagePath(const std::filesystem::path& assets, int stageNumber);
std::filesystem::path solutionPath(const std::filesystem::path& assets, int stageNumber);

struct StageBytes {
    std::optional<std::vector<unsigned char>> bytes;
    std::string error;  // names the file and the reason
};
StageBytes readStage(const std::filesystem::path& assets, int stageNumber);

// A solution checked against the stage it is for.
struct CheckedSolution {
    std::optional<SolutionFile> solution;
    std::vector<TouchSpan> touches;  // the start touch first
    std::string error;               // why it cannot be replayed on this stage
    bool staleStage = false;         // the error is that the stage file changed since
};
CheckedSolution loadChecked(const std::filesystem::path& assets, int stageNumber, const std::string& path);

// A new solution of the stage as it is now.
SolutionFile makeSolution(const std::vector<unsigned char>& stageBytes, int stageNumber,
                          const std::vector<TouchSpan>& touches);

}  // namespace stage_assets
