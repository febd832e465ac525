/*
 * Opens a shared stage in steps that each may stop with an error: decode the data, parse the
 * solution inside it, check its stage number. The reverse direction packs a stage's text and
 * solution for sharing.
 */
#include "app/SharedStageRead.h"

#include "data/GameGlobals.h"

SharedStageOpening readSharedStage(std::string_view linkOrFile) {
    SharedStageRead read = decodeSharedStage(linkOrFile);
    if (!read.stage) return {std::nullopt, read.error};
    // The solution has no file of its own, so "its solution" takes the file name's place in parse
    // errors.
    SolutionFileResult parsed = parseSolution(read.stage->solutionText, "its solution");
    if (!parsed.solution) return {std::nullopt, "bad solution: " + parsed.error};
    const int stageNumber = parsed.solution->stageNumber;
    // The header parser refuses only numbers below 1, so the upper bound has to be checked here.
    if (stageNumber < 1 || stageNumber > kStageCount) {
        return {std::nullopt, "bad solution: it names stage " + std::to_string(stageNumber) +
                                  ", and a shared stage takes the place of one of stages 1 to " +
                                  std::to_string(kStageCount)};
    }
    OpenedSharedStage opened;
    // Must come before the moves below, which empty the fields it encodes.
    opened.stage.shareData = encodeSharedData(*read.stage);
    opened.stage.text = std::move(read.stage->stageText);
    opened.stage.title = std::move(read.stage->title);
    opened.stage.author = std::move(read.stage->author);
    opened.stage.playsAs = stageNumber;
    opened.solution = std::move(*parsed.solution);
    return {std::move(opened), {}};
}

SharedStage makeSharedStage(const std::vector<unsigned char>& stageText, const SolutionFile& solution,
                            const std::string& title, const std::string& author) {
    SharedStage shared;
    shared.stageText = stageText;
    // Its comments stay home: they may name the author's files.
    SolutionFile proof = solution;
    proof.comments.clear();
    shared.solutionText = formatSolution(proof);
    shared.title = title;
    shared.author = author;
    return shared;
}
