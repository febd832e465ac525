/*
 * Finds a stage and its solution under the asset root and decides whether the two still belong
 * together. A solution is tied to its stage by number and by a checksum of the stage file's bytes;
 * new solutions get that checksum when they are made, and loading compares it with the file as it
 * is now. Errors are returned as text that can be shown as it stands.
 */
#include "replay/StageAssets.h"

#include <cinttypes>
#include <cstdio>

#include "engine/service/RegularFile.h"

namespace stage_assets {

std::filesystem::path stagePath(const std::filesystem::path& assets, int stageNumber) {
    return assets / stageFilePath(stageNumber);
}

std::filesystem::path solutionPath(const std::filesystem::path& assets, int stageNumber) {
    return assets / ("txt/stg" + std::to_string(stageNumber) + ".sol");
}

StageBytes readStage(const std::filesystem::path& assets, int stageNumber) {
    const std::filesystem::path path = stagePath(assets, stageNumber);
    engine::RegularFileRead file = engine::readRegularFile(path, engine::kStageFileLimit);
    if (file.outcome == engine::RegularFileRead::Outcome::Missing)
        return {std::nullopt, path.string() + ": cannot be opened"};
    if (!file.ok()) return {std::nullopt, path.string() + ": " + file.reason};
    return {std::vector<unsigned char>(file.bytes.begin(), file.bytes.end()), {}};
}

// The checks run from the solution file outwards: it loads, it is for this stage number, the stage
// can be read, the checksum agrees, the touches form a run. The first failure returns with its
// reason and no solution.
CheckedSolution loadChecked(const std::filesystem::path& assets, int stageNumber, const std::string& path) {
    CheckedSolution checked;
    SolutionFileResult loaded = loadSolution(path);
    if (!loaded.solution) {
        checked.error = loaded.error;
        return checked;
    }
    const SolutionFile& solution = *loaded.solution;
    if (solution.stageNumber != stageNumber) {
        checked.error = path + ": a solution of stage " + std::to_string(solution.stageNumber) +
                        ", not of stage " + std::to_string(stageNumber);
        return checked;
    }
    StageBytes stage = readStage(assets, stageNumber);
    if (!stage.bytes) {
        checked.error = stage.error;
        return checked;
    }
    const std::uint64_t now = stageFileChecksum(*stage.bytes);
    if (now != solution.stageChecksum) {
        // Only the fixed wording, the short stage path and two 16-digit checksums go into this
        // buffer. The caller's path can be of any length and is joined on as a string below.
        char reason[256];
        std::snprintf(
            reason, sizeof reason,
            ": made for another version of %s (checksum %016" PRIx64 ", the file now has %016" PRIx64
            "); the stage changed since, so a replay would prove nothing. Solve or record it again.",
            stageFilePath(stageNumber).c_str(), solution.stageChecksum, now);
        checked.error = path + reason;
        // Set for this failure alone, so a caller can tell an outdated solution from a broken one.
        checked.staleStage = true;
        return checked;
    }
    TouchSplit split = replayableTouches(solution.events);
    if (!split.error.empty()) {
        checked.error = path + ": " + split.error;
        return checked;
    }
    checked.touches = std::move(split.touches);
    // Filled last, together with the touches: a caller that finds a solution here can rely on
    // both.
    checked.solution = solution;
    return checked;
}

// The bytes must be those of the stage the touches were played on, since their checksum is what
// later vouches for the match.
SolutionFile makeSolution(const std::vector<unsigned char>& stageBytes, int stageNumber,
                          const std::vector<TouchSpan>& touches) {
    SolutionFile solution;
    solution.gameVersion = PR_VERSION;
    solution.stageNumber = stageNumber;
    solution.stageChecksum = stageFileChecksum(stageBytes);
    solution.events = joinTouches(touches);
    return solution;
}

}  // namespace stage_assets
