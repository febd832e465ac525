// stage-checker: plays Parcel Rush's stages through the real game, headless and without drawing.
// See usage() below and the README's "Stages" section.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Branching.h"
#include "Report.h"
#include "Solver.h"
#include "StageListing.h"
#include "Windows.h"
#include "app/SolutionFile.h"
#include "data/GameGlobals.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/WholeNumber.h"
#include "engine/platform/StopSignals.h"
#include "replay/GameSession.h"
#include "replay/ReplayExit.h"
#include "replay/StageAssets.h"
#include "replay/Touches.h"
#include "run/gameRun.h"

namespace {

using namespace replay_tool;
// Parses the command line into one Arguments value; main then picks a function by its mode, and
// that function's return value is the exit status. The modes that play one stage share an order:
// build a GameSession from sessionOptions, bring it to the stage with enter, then inject events
// and run, or pass the session on to the solver or the window measurement. Modes given a solution
// file load it before any session exists, so a file that fails the check costs no simulation.
// Errors travel as exceptions to main, where the exception's type decides the exit status.
constexpr int kMaxJobs = 4;
// Added by asScript to each event's frame: the start touch on frame 0 lands on program frame 30,
// and an event on frame 45 on program frame 75.
constexpr int kScriptLead = 30;  // --as-script: program frames before the start touch

const char* usage() {
    return "Usage: stage-checker MODE [options]\n"
           "Plays the stages through the real game, headless and without drawing, on a temporary data\n"
           "folder (the player's saves are never touched).\n"
           "\n"
           "Modes:\n"
           "  --replay N FILE     play stage N with the touches of the solution FILE; prints\n"
           "                      'cleared' or the frame and x of the death\n"
           "  --idle N            play stage N with only the touch that starts the run\n"
           "  --solve N           search for touches that clear stage N and write them as a solution\n"
           "  --list N            stage N's records as the loader reads them, one a line:\n"
           "                      code type kind x y width height drawX param param2; then every\n"
           "                      malformed record's line\n"
           "  --windows N FILE    each touch's timing window: the consecutive frames on which that\n"
           "                      touch alone may begin (the others unchanged) and the stage still clears\n"
           "  --report            for every stage with a solution: length in frames and seconds, the\n"
           "                      inputs needed, the record codes used and the windows (a Markdown table)\n"
           "  --as-script N FILE  the solution as a --script for `parcel-rush --stage N`\n"
           "\n"
           "Options:\n"
           "  --assets DIR        the asset root to read (default: the built one)\n"
           "  --data-dir DIR      keep the game's saves in DIR instead of a temporary folder\n"
           "  --out FILE          --solve: write the solution here (default: standard output)\n"
           "  --min W             --windows: fail unless every window has at least W frames\n"
           "  --goal W            --windows, --report: stop widening a window at W frames (default 31)\n"
           "  --stages A-B        --report: only these stages\n"
           "  --jobs N            copies of the game run side by side (default: up to 4)\n"
           "  --max-frames N      an attempt that has not ended by then fails (default 20000)\n"
           "  --verbose           the search's steps and the game's log on standard error\n"
           "\n"
           "Frames are counted from the touch that starts the run (frame 0), at 60 per second.\n"
           "\n"
           "Solution files (txt/stg<N>.sol) start with a header naming the game's version and a\n"
           "checksum of the stage file they were made on, then lines of the --script format:\n"
           "  parcel-rush-solution version 0.1.0 stage 3 fnv1a64 5d0c6a8e1f2b3c4d\n"
           "  0 began 240 320 1\n"
           "  1 ended 240 320 1\n"
           "  <frame> began|moved|ended <x> <y> <touch id>\n"
           "A solution whose checksum does not match the stage file is refused (exit status 3).\n"
           "\n"
           "Exit status: 0 cleared (--idle: died; --windows: all wide enough), 1 not, 2 bad usage,\n"
           "3 the solution is for another version of the stage file, 130 / 143 stopped by SIGINT /\n"
           "SIGTERM (at the next frame, copies of the game included).\n";
}

// None doubles as "no mode seen yet": parseArguments uses it to notice a second mode option and
// throws if it is still there at the end.
enum class Mode { None, Help, Report, List, AsScript, Replay, Idle, Solve, Windows };

// The options that choose a mode, and what each takes after it.
struct ModeOption {
    const char* option;
    Mode mode;
    bool takesStage;
    bool takesFile;
};
// A new mode needs a row here and a case in main's switch. --help has no row, since parseArguments
// handles it apart from the options that take a stage or file.
constexpr ModeOption kModeOptions[] = {
    {"--replay", Mode::Replay, true, true},      {"--windows", Mode::Windows, true, true},
    {"--as-script", Mode::AsScript, true, true}, {"--idle", Mode::Idle, true, false},
    {"--solve", Mode::Solve, true, false},       {"--list", Mode::List, true, false},
    {"--report", Mode::Report, false, false},
};

// Returns a pointer into the constant table, or null when the argument is no mode, in which case
// parseArguments goes on to compare it with the ordinary options.
const ModeOption* modeOptionNamed(const std::string& arg) {
    for (const ModeOption& option : kModeOptions) {
        if (arg == option.option) return &option;
    }
    return nullptr;
}

struct Arguments {
    Mode mode = Mode::None;
    std::string modeOption;  // as given, for the messages
    // Stays 0 for the modes that take no stage; those that do accept 1 to kStageCount.
    int stage = 0;
    std::string file;
    std::filesystem::path assets = PR_DEFAULT_ASSET_ROOT;
    // Empty unless --data-dir is given; sessionOptions hands it to the session as it is.
    std::filesystem::path dataDir;
    std::string out;
    // 0 means --min was not given. The option accepts nothing below 1, so solve and measureWindows
    // can use 0 to fall back on other values.
    int minWindow = 0;
    int goal = 31;
    int firstStage = 1;
    int lastStage = kStageCount;
    // hardware_concurrency may return 0 when the count is unknown, and the outer max turns that
    // into 1. With 2 cores the default is 2, with 16 it is 4; kMaxJobs limits this default alone,
    // as --jobs accepts up to 64.
    int jobs = std::max(1, std::min<int>(kMaxJobs, static_cast<int>(std::thread::hardware_concurrency())));
    int maxFrames = kMaxReplayFrames;
    bool verbose = false;
};

// A type of its own lets main answer a bad command line with kExitUsage while other exceptions end
// in kExitFailed.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Both bounds are inclusive and appear in the message, with `what` naming the option at fault.
// Since the bounds are ints, a value between them fits the narrowing cast from long.
int wholeNumber(const std::string& text, int min, int max, const std::string& what) {
    const std::optional<long> value = engine::parseWholeNumber(text, min, max);
    if (!value) {
        throw UsageError(what + ": '" + text + "' is not a whole number from " + std::to_string(min) +
                         " to " + std::to_string(max));
    }
    return static_cast<int>(*value);
}

Arguments parseArguments(const std::vector<std::string>& args) {
    Arguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Advances i past the value it returns, so the loop does not read that value as an option.
        // `arg` stays bound to the option's own element, so messages still name the option after i
        // has moved. Whatever comes next is taken as the value, even text that starts with dashes.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
            return args[++i];
        };
        if (const ModeOption* option = modeOptionNamed(arg)) {
            // Tested before the stage and file are read, so two modes are reported as such and not
            // as a bad value.
            if (parsed.mode != Mode::None)
                throw UsageError("one mode at a time (" + parsed.modeOption + " and " + arg + ")");
            parsed.mode = option->mode;
            parsed.modeOption = arg;
            // Each value() call consumes one argument, so the stage must be read before the file:
            // `--replay 3 a.sol` gives stage 3 and file a.sol.
            if (option->takesStage) parsed.stage = wholeNumber(value(), 1, kStageCount, arg);
            if (option->takesFile) parsed.file = value();
        } else if (arg == "--assets") {
            parsed.assets = value();
        } else if (arg == "--data-dir") {
            parsed.dataDir = value();
        } else if (arg == "--out") {
            parsed.out = value();
        } else if (arg == "--min") {
            parsed.minWindow = wholeNumber(value(), 1, 1000, arg);
        } else if (arg == "--goal") {
            parsed.goal = wholeNumber(value(), 1, 1000, arg);
        } else if (arg == "--stages") {
            const std::string range = value();
            const auto dash = range.find('-');
            // "3-7" splits into "3" and "7". Without a dash, find returns npos and substr takes
            // the whole text, so "5" gives first stage 5, and the last stage is then set to the
            // same.
            parsed.firstStage = wholeNumber(range.substr(0, dash), 1, kStageCount, arg);
            parsed.lastStage = dash == std::string::npos
                                   ? parsed.firstStage
                                   : wholeNumber(range.substr(dash + 1), 1, kStageCount, arg);
            // A reversed range such as 7-3 is a usage error, so it cannot turn into a report on no
            // stages.
            if (parsed.lastStage < parsed.firstStage) {
                throw UsageError(arg + ": '" + range + "' holds no stage (the first is after the last)");
            }
        } else if (arg == "--jobs") {
            parsed.jobs = wholeNumber(value(), 1, 64, arg);
        } else if (arg == "--max-frames") {
            parsed.maxFrames = wholeNumber(value(), 1, 1000000, arg);
        } else if (arg == "--verbose") {
            parsed.verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            // Replaces a mode chosen earlier, so `--solve 3 --help` prints the help. Parsing goes
            // on, and an unknown option after it is still an error.
            parsed.mode = Mode::Help;
            parsed.modeOption = "--help";
        } else {
            throw UsageError("unknown option '" + arg + "' (see --help)");
        }
    }
    if (parsed.mode == Mode::None) throw UsageError("no mode given (see --help)");
    return parsed;
}

// Prints how fast the game was simulated, over this process and all its copies (on standard error:
// standard output carries only the mode's answer).
class SpeedMeter {
public:
    // Remembers the frame counter's value at the start, since the destructor reports only the
    // difference.
    SpeedMeter() : start_(std::chrono::steady_clock::now()), startFrames_(branching::framesSimulated()) {}
    // Printing from the destructor covers every way out of a mode, early returns and exceptions
    // included. The modes declare the meter before the session, so the session is destroyed first
    // and its teardown counts in the time.
    ~SpeedMeter() {
        const long frames = branching::framesSimulated() - startFrames_;
        // Nothing is printed when no frame was played, for example when entering the stage failed
        // before the first one.
        if (frames <= 0) return;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        std::fprintf(stderr, "simulated %ld frames in %.2f s: %.0f frames per second\n", frames, seconds,
                     seconds > 0 ? frames / seconds : 0.0);
    }

private:
    std::chrono::steady_clock::time_point start_;
    long startFrames_;
};

// The callback ignores the frame number and the run: it feeds the counter SpeedMeter reads and
// checks for a stop signal. Doing the check on each frame is what lets a long search end promptly.
GameSession::Options sessionOptions(const Arguments& args) {
    return {args.assets, args.dataDir, args.verbose, [](int, const gameRun&) {
                branching::countFrame();
                branching::stopIfSignalled();
            }};
}

// Enters the stage or throws with the reason; a stage file the run refused (the player sees a message
// instead of the stage) is named with the loader's reason.
void enter(GameSession& session, const Arguments& args) {
    const std::string error = session.enterStage(args.stage);
    if (!error.empty()) throw std::runtime_error(error);
    // A refused stage file does not come back as an error text from enterStage; the run itself
    // carries the flag, so both have to be checked.
    if (!session.run().status.isStageUnreadable) return;
    // Reads the stage file a second time, because the run's flag says only that it was refused,
    // not why.
    std::string reason = stage_listing::listStage(args.assets, args.stage).text;
    // Releases what the loader left in the autorelease pool. `reason` is a std::string of its own
    // and outlives the drain.
    engine::AutoreleasePool::instance().drain();
    // main's error format ends with a newline, so the listing's own is removed to avoid a blank
    // line.
    if (!reason.empty() && reason.back() == '\n') reason.pop_back();
    throw std::runtime_error(reason);
}

// Plays exactly the events in the file, with no search or adjustment, and succeeds only if the
// courier crosses the finish line.
int replay(const Arguments& args) {
    stage_assets::CheckedSolution checked = stage_assets::loadChecked(args.assets, args.stage, args.file);
    if (!checked.solution) {
        std::fprintf(stderr, "stage-checker: %s\n", checked.error.c_str());
        return checked.staleStage ? kExitStaleSolution : kExitFailed;
    }
    // Another game version brings only a note, because playing the events shows whether they still
    // clear the stage. A changed stage file, in contrast, was already refused above.
    if (checked.solution->gameVersion != PR_VERSION) {
        std::fprintf(stderr, "note: %s was made with version %s; this is %s\n", args.file.c_str(),
                     checked.solution->gameVersion.c_str(), PR_VERSION);
    }
    SpeedMeter meter;
    GameSession session(sessionOptions(args));
    enter(session, args);
    // All events are handed over before the first frame runs; their frame numbers decide when each
    // takes effect.
    for (const ScriptEvent& event : checked.solution->events) session.inject(event);
    const Outcome outcome = session.runUntilOutcome(args.maxFrames);
    std::printf("stage %d: %s\n", args.stage, outcome.describe().c_str());
    return outcome.cleared() ? kExitCleared : kExitFailed;
}

// Success is reversed here: the exit status is 0 when the courier dies. A stage that clears
// without further input, or an attempt that outlasts maxFrames, gives 1.
int idle(const Arguments& args) {
    SpeedMeter meter;
    GameSession session(sessionOptions(args));
    enter(session, args);
    for (const ScriptEvent& event : startTouch().events) session.inject(event);
    const Outcome outcome = session.runUntilOutcome(args.maxFrames);
    std::printf("stage %d with only the start touch: %s\n", args.stage, outcome.describe().c_str());
    return outcome.died() ? kExitCleared : kExitFailed;
}

int solve(const Arguments& args) {
    // Read before the search, so an unreadable stage file fails at once. The same bytes go to
    // makeSolution, which ties the solution to them.
    stage_assets::StageBytes stage = stage_assets::readStage(args.assets, args.stage);
    if (!stage.bytes) throw std::runtime_error(stage.error);
    SpeedMeter meter;
    GameSession session(sessionOptions(args));
    enter(session, args);
    solver::Options options;
    options.lastFrame = args.maxFrames;
    options.jobs = args.jobs;
    // --min takes precedence; otherwise stages 1 to 4 ask for windows of 6 frames and later ones
    // for 3, so stage 4 gets 6 and stage 5 gets 3.
    options.windowGoal = args.minWindow > 0 ? args.minWindow : (args.stage <= 4 ? 6 : 3);
    options.verbose = args.verbose;
    const solver::Result result = solver::solve(session, options);
    if (!result.cleared) {
        std::printf("stage %d: no solution found: %s\n", args.stage, result.message.c_str());
        return kExitFailed;
    }
    SolutionFile solution = stage_assets::makeSolution(*stage.bytes, args.stage, result.touches);
    solution.comments.push_back("found by stage-checker --solve " + std::to_string(args.stage));
    // Without --out the solution itself is the standard output and can be redirected to a file;
    // the summary line is printed only when the solution goes elsewhere.
    if (args.out.empty()) {
        std::fputs(formatSolution(solution).c_str(), stdout);
    } else {
        if (auto error = saveSolution(solution, args.out)) throw std::runtime_error(*error);
        // The start touch comes first in result.touches and is not counted: 13 entries are
        // reported as 12 touches.
        std::printf("stage %d: %zu touches written to %s\n", args.stage, result.touches.size() - 1,
                    args.out.c_str());
    }
    return kExitCleared;
}

int list(const Arguments& args) {
    const stage_listing::Listing listing = stage_listing::listStage(args.assets, args.stage);
    engine::AutoreleasePool::instance().drain();  // no Director runs here to drain what the loader made
    // When the file could not be read, `text` holds the reason instead of records, so it goes to
    // standard error.
    std::fputs(listing.text.c_str(), listing.fileRead ? stdout : stderr);
    // Malformed records give status 1 even though the listing was printed in full, so a script can
    // use this mode as a check.
    return listing.fileRead && listing.malformedRecords == 0 ? kExitCleared : kExitFailed;
}

// Measures on a session left at frame 0 by enter, then prints one line per touch after the start
// touch.
int measureWindows(const Arguments& args) {
    stage_assets::CheckedSolution checked = stage_assets::loadChecked(args.assets, args.stage, args.file);
    if (!checked.solution) {
        std::fprintf(stderr, "stage-checker: %s\n", checked.error.c_str());
        return checked.staleStage ? kExitStaleSolution : kExitFailed;
    }
    SpeedMeter meter;
    GameSession session(sessionOptions(args));
    enter(session, args);
    windows::Options options;
    // With --min, widening stops as soon as the wanted size is reached, since further trials could
    // not change the verdict; --goal is then ignored. With --min 5, a touch that has at least 5
    // good frames prints as "5+".
    options.goal = args.minWindow > 0 ? args.minWindow : args.goal;
    options.lastFrame = args.maxFrames;
    options.jobs = args.jobs;
    const std::vector<windows::TouchWindow> found = windows::measure(session, checked.touches, options);
    bool wideEnough = true;
    for (std::size_t i = 0; i < found.size(); ++i) {
        // The windows start at touch 1, because touch 0 starts the run and has none, so found[i]
        // belongs to touches[i + 1].
        const TouchSpan& touch = checked.touches[i + 1];
        // Without --min no window counts as narrow, and the mode returns 0 whatever the sizes are.
        const bool narrow = args.minWindow > 0 && found[i].size() < args.minWindow;
        wideEnough = wideEnough && !narrow;
        std::printf("touch %zu: %s at frame %d: window %d%s frames (%d earlier, %d later)%s\n", i + 1,
                    touch.action().c_str(), touch.begin(), found[i].size(), found[i].reachedGoal ? "+" : "",
                    found[i].earlier, found[i].later, narrow ? "  TOO NARROW" : "");
    }
    return wideEnough ? kExitCleared : kExitFailed;
}

// Plays nothing: it checks the solution against the stage file, then prints its events moved by
// kScriptLead.
int asScript(const Arguments& args) {
    stage_assets::CheckedSolution checked = stage_assets::loadChecked(args.assets, args.stage, args.file);
    if (!checked.solution) {
        std::fprintf(stderr, "stage-checker: %s\n", checked.error.c_str());
        return checked.staleStage ? kExitStaleSolution : kExitFailed;
    }
    std::vector<ScriptEvent> events = checked.solution->events;
    for (ScriptEvent& event : events) event.frame += kScriptLead;
    std::printf("# stage %d, %s; the run starts on program frame %d\n", args.stage, args.file.c_str(),
                kScriptLead);
    std::fputs(formatInputScript(events).c_str(), stdout);
    return kExitCleared;
}

// Does not call enter: one session is passed to build, which works through the chosen stages with
// it. The exit status follows allCleared, so a narrow window alone does not fail the report.
int report(const Arguments& args) {
    SpeedMeter meter;
    GameSession session(sessionOptions(args));
    stage_report::Options options;
    options.assets = args.assets;
    options.firstStage = args.firstStage;
    options.lastStage = args.lastStage;
    options.goal = args.goal;
    options.lastFrame = args.maxFrames;
    options.jobs = args.jobs;
    const stage_report::Report result = stage_report::build(session, options);
    std::fputs(result.text.c_str(), stdout);
    return result.allCleared ? kExitCleared : kExitFailed;
}

}  // namespace

// Each mode's objects live inside the try block, so by the time a handler runs they are destroyed
// and SpeedMeter has printed its line.
int main(int argc, char** argv) {
    // Before the game starts SDL, whose own handlers would turn the signals into a quit event that
    // nothing here reads.
    engine::installStopSignals();
    try {
        const Arguments args = parseArguments(std::vector<std::string>(argv + 1, argv + argc));
        switch (args.mode) {
            case Mode::Help:
                std::fputs(usage(), stdout);
                return kExitCleared;
            case Mode::List:
                return list(args);
            case Mode::AsScript:
                return asScript(args);
            case Mode::Replay:
                return replay(args);
            case Mode::Idle:
                return idle(args);
            case Mode::Solve:
                return solve(args);
            case Mode::Windows:
                return measureWindows(args);
            case Mode::Report:
            // parseArguments throws on None, so it does not reach this switch. Listing it with
            // Report keeps the enum covered and lets the function end in one return.
            case Mode::None:
                break;
        }
        return report(args);
    } catch (const branching::Stopped& stopped) {
        // Gives 130 for SIGINT and 143 for SIGTERM, as usage() promises, with no error message.
        return engine::exitStatusForSignal(stopped.signal);
    } catch (const UsageError& error) {
        // Must stand before the std::exception handler: UsageError derives from it, and the
        // broader handler would return kExitFailed instead.
        std::fprintf(stderr, "stage-checker: %s\n", error.what());
        return kExitUsage;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "stage-checker: %s\n", error.what());
        return kExitFailed;
    }
}
