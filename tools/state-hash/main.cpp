// state-hash: replays a stage's solution through the real game, headless and without drawing, and
// prints a hash of the run's state after every frame, so that two builds of the game (the desktop's
// and the browser's) can be compared frame by frame. See usage() below.

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/RunStateHash.h"
#include "app/SharedStageRead.h"
#include "data/GameGlobals.h"
#include "data/StageSource.h"
#include "engine/base/WholeNumber.h"
#include "engine/service/RegularFile.h"
#include "replay/GameSession.h"
#include "replay/ReplayExit.h"
#include "replay/StageAssets.h"
#include "replay/StageProof.h"

namespace {

using namespace replay_tool;
// Replays one stage, named either by a stage number with a solution file or by a single shared
// file holding both. Each path first checks that the solution fits the stage text; they then meet
// in replayEntered, which takes the way of entering the stage as a callback. The session calls
// printFrameHash as its frame hook, and printOutcome adds the closing line once the run ends.
// Errors reach main as exceptions, except for a stale solution, which has an exit status of its
// own.
constexpr std::size_t kOutputBuffer = 1 << 16;

const char* usage() {
    return "Usage: state-hash N SOLUTION [--assets DIR]\n"
           "       state-hash --shared FILE [--assets DIR]\n"
           "Replays stage N with the touches of the solution file (txt/stg<N>.sol), headless and\n"
           "without drawing, on a temporary data folder, and prints after every frame (frame 0 is the\n"
           "one of the touch that starts the run):\n"
           "  <frame> <hash>       the 64-bit FNV-1a of the run's state, 16 hex digits\n"
           "then one last line:\n"
           "  cleared <frame>      the frame the courier crossed the finish line\n"
           "  died <frame> <x>     the frame and courier x of a fatal contact\n"
           "  running <frame> <x>  neither within 20000 frames\n"
           "\n"
           "  --shared FILE  a shared stage (.prstage file): its solution replayed on its stage text\n"
           "  --assets DIR  the asset root to read (default: the built one)\n"
           "\n"
           "Exit status: 0 cleared, 1 not (or an error), 2 bad usage, 3 the solution is for another\n"
           "version of the stage file.\n";
}

// Either `shared` is set, or `stage` and `solution` are; parseArguments refuses a mixture, and
// replay chooses its path by whether `shared` is empty.
struct Arguments {
    bool help = false;
    int stage = 0;
    std::string solution;
    std::string shared;  // --shared FILE: the stage and the solution in one file
    std::filesystem::path assets = PR_DEFAULT_ASSET_ROOT;
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int stageNumber(const std::string& text) {
    const std::optional<long> value = engine::parseWholeNumber(text, 1, kStageCount);
    if (!value) {
        throw UsageError("stage: '" + text + "' is not a whole number from 1 to " +
                         std::to_string(kStageCount));
    }
    return static_cast<int>(*value);
}

// Positional arguments are collected first and interpreted after the loop, so options may stand
// before, between or after them.
Arguments parseArguments(const std::vector<std::string>& args) {
    Arguments parsed;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            parsed.help = true;
        } else if (args[i] == "--assets") {
            if (i + 1 >= args.size()) throw UsageError("--assets needs a value");
            parsed.assets = args[++i];
        } else if (args[i] == "--shared") {
            if (i + 1 >= args.size()) throw UsageError("--shared needs a file");
            parsed.shared = args[++i];
        } else if (args[i].starts_with("--")) {
            // Only a double dash marks an unknown option; text such as "-x" counts as a positional
            // argument.
            throw UsageError("unknown option '" + args[i] + "' (see --help)");
        } else {
            positional.push_back(args[i]);
        }
    }
    // Help skips the checks on positional arguments, so `--help` works alone. An unknown option
    // has already thrown in the loop.
    if (parsed.help) return parsed;
    if (!parsed.shared.empty()) {
        if (!positional.empty()) throw UsageError("--shared takes no stage number or solution (see --help)");
        return parsed;
    }
    if (positional.size() != 2) throw UsageError("expected a stage number and a solution file (see --help)");
    parsed.stage = stageNumber(positional[0]);
    parsed.solution = positional[1];
    return parsed;
}

// Zero padding keeps each hash at 16 digits, so two outputs can be compared as plain text. PRIx64
// picks the right length for a 64-bit value on each platform, where the underlying type may be
// long or long long.
void printFrameHash(int frame, const gameRun& run) {
    std::printf("%d %016" PRIx64 "\n", frame, runStateHash(run));
}

void printOutcome(const Outcome& outcome) {
    switch (outcome.kind) {
        case Outcome::Kind::Cleared:
            std::printf("cleared %d\n", outcome.frame);
            break;
        case Outcome::Kind::Died:
            // Nine significant digits are enough to tell any two different float values apart, so
            // a tiny difference in position shows in the output.
            std::printf("died %d %.9g\n", outcome.frame, outcome.x);
            break;
        // Both kinds mean that the run neither cleared nor died, so they share one word in the
        // output.
        case Outcome::Kind::OutOfFrames:
        case Outcome::Kind::Running:
            std::printf("running %d %.9g\n", outcome.frame, outcome.x);
            break;
    }
}

// Plays the events in the session entered by `enter`, printing each frame's hash and the outcome.
template <class Enter>
int replayEntered(const Arguments& args, const std::vector<ScriptEvent>& events, Enter enter) {
    // The empty path is the data folder, left to the session's default, and false keeps the log
    // quiet.
    GameSession session({args.assets, {}, false, printFrameHash});
    // The stage must be entered before events are injected; a non-empty text is the reason it
    // failed.
    const std::string error = enter(session);
    if (!error.empty()) throw std::runtime_error(error);
    for (const ScriptEvent& event : events) session.inject(event);
    const Outcome outcome = session.runUntilOutcome(kMaxReplayFrames);
    printOutcome(outcome);
    return outcome.cleared() ? kExitCleared : kExitFailed;
}

int replayShared(const Arguments& args) {
    const engine::RegularFileRead file =
        engine::readRegularFile(args.shared, SharedStage::kMaxDataLength * 2);
    // Falls back on a general message when the read failed without giving a reason.
    if (!file.ok())
        throw std::runtime_error(args.shared + ": " +
                                 (file.reason.empty() ? "cannot be opened" : file.reason));
    SharedStageOpening opening = readSharedStage(file.bytes);
    if (!opening.opened) throw std::runtime_error(args.shared + ": " + opening.error);
    // An empty result means that the solution fits the stage text stored beside it. A mismatch
    // returns its own status here, because an exception would end in kExitFailed.
    const std::string stale = solutionProblem(opening.opened->solution, opening.opened->stage.text);
    if (!stale.empty()) {
        std::fprintf(stderr, "state-hash: %s: %s\n", args.shared.c_str(), stale.c_str());
        return kExitStaleSolution;
    }
    const GivenStage stage = opening.opened->stage;
    // The callback holds `stage` by reference, which works because replayEntered calls it before
    // returning.
    return replayEntered(args, opening.opened->solution.events,
                         [&stage](GameSession& session) { return session.enterGivenStage(stage); });
}

// A shared file takes precedence and needs no stage number; otherwise the solution is checked
// against the stage file in the assets.
int replay(const Arguments& args) {
    if (!args.shared.empty()) return replayShared(args);
    stage_assets::CheckedSolution checked = stage_assets::loadChecked(args.assets, args.stage, args.solution);
    if (!checked.solution) {
        std::fprintf(stderr, "state-hash: %s\n", checked.error.c_str());
        return checked.staleStage ? kExitStaleSolution : kExitFailed;
    }
    return replayEntered(args, checked.solution->events,
                         [&args](GameSession& session) { return session.enterStage(args.stage); });
}

}  // namespace

int main(int argc, char** argv) {
    // Static because stdout keeps using the buffer until it is flushed at exit, after main has
    // returned; a local array would be gone by then.
    static char outputBuffer[kOutputBuffer];
    // Has to come before anything is written to stdout. Full buffering matters with a line for
    // every frame: at about 23 bytes a line, 64 KiB holds some 2800 lines per write.
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    try {
        const Arguments args = parseArguments(std::vector<std::string>(argv + 1, argv + argc));
        if (args.help) {
            std::fputs(usage(), stdout);
            return kExitCleared;
        }
        return replay(args);
    } catch (const UsageError& error) {
        // Caught ahead of std::exception, its base class, so that a bad command line returns 2 and
        // not 1.
        std::fprintf(stderr, "state-hash: %s\n", error.what());
        return kExitUsage;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "state-hash: %s\n", error.what());
        return kExitFailed;
    }
}
