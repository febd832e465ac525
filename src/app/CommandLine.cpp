/*
 * Turns the program's arguments into a CommandLine in one pass from left to right, or into a
 * one-line reason at the first argument it cannot take. Options fill their fields as they are met;
 * rules that span several options wait until all are read, so the order on the line does not
 * matter to them. Nothing is opened or run here: files and folders are only noted by name.
 */
#include "app/CommandLine.h"

#include "app/InputScript.h"
#include "engine/base/WholeNumber.h"

namespace {

// The bounds --stage accepts. The error texts and the help spell out 1 to 20 by hand, so they have
// to change together with these.
constexpr int kFirstStage = 1;
constexpr int kLastStage = 20;

CommandLineResult failure(std::string message) {
    return {std::nullopt, std::move(message)};
}

// The options that only mean something with others, or not with others.
CommandLineResult checkedTogether(CommandLine options) {
    // parseCommandLine refuses an empty stage file name, so a non-empty one means --make-shared
    // was given. The same holds for --out and --open-shared, which lets plain strings serve as
    // flags.
    const bool makes = !options.makeSharedStage.empty();
    if (makes && options.sharedOut.empty()) return failure("--make-shared needs --out FILE");
    if (!makes && !options.sharedOut.empty()) return failure("--out is for --make-shared");
    if (!makes && (!options.sharedTitle.empty() || !options.sharedAuthor.empty()))
        return failure("--title and --author are for --make-shared");
    if (makes && !options.openShared.empty())
        return failure("--make-shared and --open-shared: one at a time");
    if (!options.openShared.empty() && options.stage)
        return failure("--open-shared and --stage: one stage at a time");
    return {options, {}};
}

}  // namespace

// Expects the arguments without the program's name: the first element is read as an option, and a
// plain word there is refused as unknown. A repeated option overwrites its earlier value, except
// --screenshot, which adds one each time. --help and --version do not end the pass, so a bad
// option after them still fails the whole line.
CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLine options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Stays bound to the option itself while takeValue moves i on, so the messages below name
        // the option and not its value.
        const std::string& arg = args[i];
        // Takes the next argument whatever it looks like, even one that begins with dashes, and
        // steps i over it so the loop does not read it as an option. Returns false, leaving i and
        // out alone, when the option is the last argument.
        auto takeValue = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        // An empty value is refused, never taken as "not given": `--data-dir "$UNSET"` must not play
        // on the player's real progress.
        auto takeNamedValue = [&](std::string& out, const char* needs) -> std::optional<std::string> {
            // Success is the empty optional here, the reverse of takeValue's true.
            if (!takeValue(out)) return arg + " needs " + needs;
            if (out.empty()) return arg + ": the value is empty (it needs " + needs + ")";
            return std::nullopt;
        };
        std::string value;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--reset-settings") {
            options.resetSettings = true;
        } else if (arg == "--practice") {
            options.practice = true;
        } else if (arg == "--dump-state") {
            options.dumpState = true;
        } else if (arg == "--report-frames") {
            options.reportFrames = true;
        } else if (arg == "--help" || arg == "-h") {
            options.showHelp = true;
        } else if (arg == "--version") {
            options.showVersion = true;
        } else if (arg == "--frames") {
            if (!takeValue(value)) return failure("--frames needs a number of frames");
            // This is a count, so 1 is the least; --screenshot numbers frames from 0. The upper
            // bound is the same for both.
            options.frames = engine::parseWholeNumber(value, 1, kLastFrame);
            if (!options.frames) {
                return failure("--frames: '" + value + "' is not a whole number from 1 to " +
                               std::to_string(kLastFrame));
            }
        } else if (arg == "--stage") {
            if (!takeValue(value)) return failure("--stage needs a stage number (1 to 20)");
            auto stage = engine::parseWholeNumber(value, kFirstStage, kLastStage);
            if (!stage) return failure("--stage: '" + value + "' is not a stage number (1 to 20)");
            options.stage = static_cast<int>(*stage);
        } else if (arg == "--screenshot") {
            if (!takeValue(value)) return failure("--screenshot needs FILE@FRAME");
            auto at = value.rfind('@');
            auto frame = at == std::string::npos
                             ? std::nullopt
                             : engine::parseWholeNumber(value.substr(at + 1), 0, kLastFrame);
            if (!frame || at == 0) {
                return failure("--screenshot: '" + value + "' is not FILE@FRAME (FRAME 0 to " +
                               std::to_string(kLastFrame) + ")");
            }
            options.screenshots.push_back({value.substr(0, at), *frame});
        } else if (arg == "--script") {
            if (auto refused = takeNamedValue(options.scriptFile, "a file")) return failure(*refused);
        } else if (arg == "--record") {
            if (auto refused = takeNamedValue(options.recordFile, "a file")) return failure(*refused);
        } else if (arg == "--data-dir") {
            if (auto refused = takeNamedValue(options.dataDir, "a folder")) return failure(*refused);
        } else if (arg == "--language") {
            if (!takeValue(value)) return failure("--language needs ko or en");
            options.language = languageFromCode(value);
            if (!options.language) return failure("--language: '" + value + "' is not ko or en");
        } else if (arg == "--assets") {
            if (auto refused = takeNamedValue(options.assetsDir, "a folder")) return failure(*refused);
        } else if (arg == "--make-shared") {
            // Two arguments follow this option. Each call moves i by one, so the solution file is
            // the argument after the stage file; with only one given, the second call reports that
            // both are needed.
            if (auto refused = takeNamedValue(options.makeSharedStage, "a stage file and a solution file"))
                return failure(*refused);
            if (auto refused = takeNamedValue(options.makeSharedSolution, "a stage file and a solution file"))
                return failure(*refused);
        } else if (arg == "--out") {
            if (auto refused = takeNamedValue(options.sharedOut, "a file")) return failure(*refused);
        } else if (arg == "--title") {
            // An empty title is accepted, unlike a file name, and leaves the field as if the
            // option had not been given.
            if (!takeValue(options.sharedTitle)) return failure("--title needs a title");
        } else if (arg == "--author") {
            if (!takeValue(options.sharedAuthor)) return failure("--author needs a name");
        } else if (arg == "--open-shared") {
            if (auto refused = takeNamedValue(options.openShared, "a .prstage file or a link"))
                return failure(*refused);
        } else {
            return failure("unknown option '" + arg + "' (see --help)");
        }
    }
    return checkedTogether(std::move(options));
}

// One literal joined from adjacent pieces, so each line needs its own newline, and the pointer
// stays valid for the whole program.
const char* commandLineHelp() {
    return "Usage: parcel-rush [options]\n"
           "  --headless              no window (offscreen rendering, no sound device)\n"
           "  --frames N              stop after N frames\n"
           "  --stage N               start the run of stage N (1 to 20) directly\n"
           "  --practice              with --stage: in practice (a death goes back to a checkpoint)\n"
           "  --script FILE           inject touches and keys, each on a frame (see README)\n"
           "  --record FILE           when a stage is cleared, write its touches to FILE\n"
           "  --open-shared FILE|LINK prove a shared stage (.prstage file or #stage= link), then play it\n"
           "                          as --stage does (a refused one exits with status 1 and the reason)\n"
           "  --make-shared STAGE SOLUTION --out FILE [--title T] [--author A]\n"
           "                          write a shared stage (.prstage) of a stage file and a solution that\n"
           "                          clears it, and print its link (refused, status 1, when it does not)\n"
           "  --screenshot FILE@FRAME save a PNG of frame FRAME (may be given several times)\n"
           "  --dump-state            print the run's state as JSON at the end\n"
           "  --report-frames         print when the first frame was presented (CLOCK_MONOTONIC, ms)\n"
           "                          and, at the end, how many frames ran and were presented\n"
           "  --data-dir DIR          keep saved progress in DIR\n"
           "  --assets DIR            read the game's assets from DIR\n"
           "  --language ko|en        speak Korean or English (else the setting, else the locale)\n"
           "  --fullscreen            start in full screen (F11 or Alt+Enter toggles)\n"
           "  --reset-settings        forget the window, scaling, volume and key settings\n"
           "  --help                  this text\n"
           "  --version               the game's version\n";
}
