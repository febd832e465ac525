/*
 * Builds a Markdown table with one row per stage, each row made in its own copy of the process.
 * Inside that copy, stageRow checks the stored solution, enters the stage, plays the solution
 * through and, if it clears, measures the window of each touch. Playing happens in further copies,
 * so the session is still at the stage's start when the measuring begins. A stage that fails one
 * of these steps still gets a row, with the reason in its last column.
 */
#include "Report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "Branching.h"
#include "StageListing.h"
#include "Windows.h"
#include "replay/GameSession.h"
#include "replay/StageAssets.h"

namespace stage_report {

namespace {

constexpr double kFramesPerSecond = 60.0;

// The set gives the codes in ascending order without repeats: 7 and 3 become "3 7".
std::string joinCodes(const std::set<int>& codes) {
    std::string text;
    for (int code : codes) text += (text.empty() ? "" : " ") + std::to_string(code);
    return text;
}

std::string countActions(const std::vector<TouchSpan>& touches) {
    std::map<std::string, int> counts;
    // Touch 0 is left out of the tally and of the total, so four touches may read "3 (2 jump, 1
    // slide)". The list must not be empty, because the total is its size less one.
    for (std::size_t i = 1; i < touches.size(); ++i) ++counts[touches[i].action()];
    std::string text = std::to_string(touches.size() - 1) + " (";
    bool first = true;
    for (const char* action : {"jump", "kick", "slide"}) {
        if (!counts[action]) continue;
        text += (first ? "" : ", ") + std::to_string(counts[action]) + " " + action;
        first = false;
    }
    return text + ")";
}

std::string windowText(const windows::TouchWindow& window) {
    // The plus marks a window that reached the measuring goal, so its true width may be larger.
    return std::to_string(window.size()) + (window.reachedGoal ? "+" : "");
}

// One table row; `cleared` tells whether the stage's solution clears it.
std::string stageRow(GameSession& session, int stage, const Options& options, bool& cleared) {
    // Set first, so that every early return below counts as not cleared.
    cleared = false;
    const stage_listing::Listing listing = stage_listing::listStage(options.assets, stage);
    const std::string solutionFile = stage_assets::solutionPath(options.assets, stage).string();
    const stage_assets::CheckedSolution checked =
        stage_assets::loadChecked(options.assets, stage, solutionFile);
    const std::string codes = joinCodes(listing.codes);
    char row[512];
    if (!checked.solution) {
        std::snprintf(row, sizeof row, "| %d | — | — | — | %s | — | %s |\n", stage, codes.c_str(),
                      checked.error.c_str());
        return row;
    }
    const std::string error = session.enterStage(stage);
    if (!error.empty()) {
        std::snprintf(row, sizeof row, "| %d | — | — | — | %s | — | %s |\n", stage, codes.c_str(),
                      error.c_str());
        return row;
    }
    // A single trial, hence one job. It runs in a copy and leaves the session where enterStage put
    // it, which the measuring below relies on.
    const Outcome outcome =
        branching::runTrials(session, {joinTouches(checked.touches)}, options.lastFrame, 1).front();
    if (!outcome.cleared()) {
        std::snprintf(row, sizeof row, "| %d | — | — | %s | %s | — | the solution %s |\n", stage,
                      countActions(checked.touches).c_str(), codes.c_str(), outcome.describe().c_str());
        return row;
    }
    cleared = true;
    windows::Options measuring{options.goal, options.lastFrame, options.jobs};
    const std::vector<windows::TouchWindow> found = windows::measure(session, checked.touches, measuring);
    std::string all;
    // Stands as it is, with a dash for the touch, when there are no windows to compare.
    int smallest = options.goal;
    std::string hardest = "—";
    for (std::size_t i = 0; i < found.size(); ++i) {
        all += (all.empty() ? "" : " ") + windowText(found[i]);
        // The first window is always taken, so a touch is named even if no window is below the
        // goal. After that only a strictly smaller one replaces it: sizes 9, 5, 5 name the second.
        if (i == 0 || found[i].size() < smallest) {
            smallest = found[i].size();
            // Window i belongs to touch i + 1, as touch 0 has no window.
            hardest = checked.touches[i + 1].action() + " at frame " +
                      std::to_string(checked.touches[i + 1].begin());
        }
    }
    std::string text = "| " + std::to_string(stage) + " | " + std::to_string(outcome.frame) + " | ";
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", outcome.frame / kFramesPerSecond);
    text += std::string(seconds) + " | " + countActions(checked.touches) + " | " + codes + " | " +
            std::to_string(smallest) + " (" + hardest + ") | " + all + " |\n";
    return text;
}

}  // namespace

Report build(GameSession& session, const Options& options) {
    Report report;
    report.text =
        "| Stage | Frames | Seconds | Inputs | Record codes | Smallest window (touch) | Windows, frames, "
        "touch by touch |\n"
        "|---|---|---|---|---|---|---|\n";
    // Both ends are included. Stages run one after another; options.jobs is spent on the measuring
    // within a stage. With an empty range the report is just the table's head, and allCleared
    // stays true.
    for (int stage = options.firstStage; stage <= options.lastStage; ++stage) {
        // Each stage in a copy of the game that has entered no stage before, as a fresh start would be.
        const std::string row = branching::runInCopies(
                                    1,
                                    [&](std::size_t) {
                                        bool cleared = false;
                                        const std::string text = stageRow(session, stage, options, cleared);
                                        // The copy's variables don't reach the parent, so the flag
                                        // travels as the first character of the text and is cut
                                        // off again below.
                                        return std::string(cleared ? "1" : "0") + text;
                                    },
                                    1)
                                    .front();
        if (row.empty())
            throw std::runtime_error("the report of stage " + std::to_string(stage) + " is missing");
        report.text += row.substr(1);
        report.allCleared = report.allCleared && row[0] == '1';
    }
    return report;
}

}  // namespace stage_report
