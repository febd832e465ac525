// share-figures: the figures of a shared stage as long and dense as the longest of the game (stage 20
// with its committed solution): its link's length, and the time its opening takes to prove it (read
// the link, replay the solution with the real game headless, without drawing), wall and CPU, over
// several openings. Usage: share-figures [--assets DIR] [--runs N]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/SharedStageRead.h"
#include "data/SharedStage.h"
#include "engine/base/WholeNumber.h"
#include "replay/StageAssets.h"
#include "replay/StageProof.h"

namespace {

constexpr int kStage = 20;
constexpr int kDefaultRuns = 7;
constexpr int kMaxRuns = 1000;
// Both goals are only printed beside the figures; missing one doesn't change the exit code.
constexpr std::size_t kLinkGoal = 2000;
constexpr double kBrowserProofGoalMs = 300.0;

struct Timing {
    double wallMs = 0.0;
    double cpuMs = 0.0;
};

// Throws with the reader's own reason when the stage or its solution can't be had, which main
// turns into exit code 1.
SharedStage longestStage(const std::filesystem::path& assets) {
    stage_assets::StageBytes text = stage_assets::readStage(assets, kStage);
    if (!text.bytes) throw std::runtime_error(text.error);
    stage_assets::CheckedSolution solution =
        stage_assets::loadChecked(assets, kStage, stage_assets::solutionPath(assets, kStage).string());
    if (!solution.solution) throw std::runtime_error(solution.error);
    return makeSharedStage(*text.bytes, *solution.solution, "Stage 20, shared", "share-figures");
}

// One opening as a player's: the link read, then proven.
Timing openOnce(const std::filesystem::path& assets, const std::string& link) {
    // The steady clock gives the time a player waits. std::clock gives the processor time of the
    // whole process, which can be the smaller when the process waits and the larger when several
    // threads work.
    const auto wallStart = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    const SharedStageOpening opening = readSharedStage(link);
    if (!opening.opened) throw std::runtime_error(opening.error);
    const StageProof proof = proveGivenStage(assets, opening.opened->stage, opening.opened->solution);
    // An unproven stage ends the whole run, so a failed opening never counts as a fast one.
    if (!proof.proven()) throw std::runtime_error(proof.describe());
    Timing timing;
    // Ticks become milliseconds: with 1,000,000 ticks a second, 250,000 ticks are 250 ms.
    timing.cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    timing.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    return timing;
}

// Takes a copy, so sorting leaves the caller's list in run order. Seven values give index 3, the
// true middle; four give index 2, the upper of the two middle ones, not their average. The list
// must not be empty.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path assets = PR_DEFAULT_ASSET_ROOT;
    int runs = kDefaultRuns;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last without its value fails this test and ends in the usage message.
        if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (arg == "--runs" && i + 1 < argc) {
            // The lower bound of 1 matters beyond the input check: with no runs, median and the
            // largest and smallest values below would read from empty lists.
            const auto value = engine::parseWholeNumber(argv[++i], 1, kMaxRuns);
            if (!value) {
                std::fprintf(stderr, "share-figures: --runs: a whole number from 1 to %d\n", kMaxRuns);
                return 2;
            }
            runs = static_cast<int>(*value);
        } else {
            std::fprintf(stderr, "Usage: share-figures [--assets DIR] [--runs N]\n");
            return 2;
        }
    }
    try {
        // The link is made once, before the loop, so reading the assets and building the link stay
        // out of the timings.
        const std::string link = sharedLink("", longestStage(assets));
        std::vector<double> walls, cpus;
        for (int run = 0; run < runs; ++run) {
            const Timing timing = openOnce(assets, link);
            walls.push_back(timing.wallMs);
            cpus.push_back(timing.cpuMs);
        }
        std::printf("link of stage 20 with its solution: %zu characters (goal <= %zu)\n", link.size(),
                    kLinkGoal);
        // Each figure is picked on its own, so the worst wall time and the worst CPU time may come
        // from different runs.
        std::printf(
            "proof on opening (stage 20, %d runs): median %.1f ms wall, %.1f ms CPU; worst %.1f ms wall, "
            "%.1f ms CPU; fastest %.1f ms wall (browser goal <= %.0f ms)\n",
            runs, median(walls), median(cpus), *std::max_element(walls.begin(), walls.end()),
            *std::max_element(cpus.begin(), cpus.end()), *std::min_element(walls.begin(), walls.end()),
            kBrowserProofGoalMs);
        return 0;
    } catch (const std::exception& error) {
        // Exit code 1 means the stage couldn't be read, shared or proven; 2 is kept for a wrong
        // command line.
        std::fprintf(stderr, "share-figures: %s\n", error.what());
        return 1;
    }
}
