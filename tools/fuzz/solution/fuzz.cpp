// Fuzz target for the solution file reader: any bytes give a solution or a reason, and a solution
// written out reads back the same.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/SolutionFile.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/ScriptChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SolutionFileResult read = parseSolution(text, "fuzz.sol");
    require(read.solution.has_value() == read.error.empty(), "a file is a solution or has a reason");
    if (!read.solution) return 0;
    const SolutionFile& solution = *read.solution;
    require(solution.stageNumber >= 1, "the stage number is a stage number");
    checkEvents(solution.events);

    const SolutionFileResult again = parseSolution(formatSolution(solution), "again.sol");
    require(again.solution.has_value(), "a written solution reads back");
    require(again.solution->gameVersion == solution.gameVersion &&
                again.solution->stageNumber == solution.stageNumber &&
                again.solution->stageChecksum == solution.stageChecksum,
            "a written header reads back the same");
    require(sameEvents(again.solution->events, solution.events), "written events read back the same");
    return 0;
}
