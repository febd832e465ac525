/*
 * Parses the command line, settles the asset root, then hands over to making a shared-stage file,
 * playing a shared stage or the ordinary desktop run. Help and version are answered before the
 * asset lookup, so they work without any assets. A command line that does not parse exits with 2,
 * a missing asset root or a refused stage with 1.
 */
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/AssetRootLookup.h"
#include "app/CommandLine.h"
#include "app/DesktopRunner.h"
#include "replay/SharedStageCommands.h"

namespace {
constexpr int kExitFailure = 1;
constexpr int kExitBadCommandLine = 2;

// --assets DIR when given, else the installed share folder or the build tree's root beside the program.
std::optional<std::string> chooseAssetRoot(const std::string& fromCommandLine) {
    if (!fromCommandLine.empty()) return fromCommandLine;
    const std::optional<std::filesystem::path> programFolder = runningProgramFolder();
    if (!programFolder) {
        std::fprintf(stderr, "parcel-rush: cannot tell where the program lives; pass --assets DIR\n");
        return std::nullopt;
    }
    AssetRootSearch search = findAssetRoot(*programFolder, PR_INSTALLED_ASSET_ROOT, PR_BUILD_ASSET_ROOT);
    if (!search.root) {
        std::fprintf(stderr, "parcel-rush: %s\n", search.error.c_str());
        return std::nullopt;
    }
    return search.root->string();
}

// Proves the shared stage before anything else, then plays it; a refused one plays nothing.
int openSharedStage(const CommandLine& options) {
    // Reads the root from options.assetsDir, so main must have stored the chosen one there first.
    const ProvenSharedStage proven = proveSharedStage(options.assetsDir, options.openShared);
    if (!proven.stage) {
        std::fprintf(stderr, "parcel-rush: %s\n", proven.error.c_str());
        return kExitFailure;
    }
    std::fprintf(stderr, "parcel-rush: %s: %s\n", givenStageName(*proven.stage).c_str(),
                 proven.proof.describe().c_str());
    // The stage stays owned by `proven`, which lives until runDesktop returns; the pointer is good
    // no longer than that.
    return runDesktop(options, &*proven.stage);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLineResult parsed = parseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(stderr, "parcel-rush: %s\n", parsed.error.c_str());
        return kExitBadCommandLine;
    }
    if (parsed.options->showHelp) {
        std::fputs(commandLineHelp(), stdout);
        return 0;
    }
    if (parsed.options->showVersion) {
        std::printf("parcel-rush %s\n", PR_VERSION);
        return 0;
    }
    CommandLine options = *parsed.options;
    std::optional<std::string> assets = chooseAssetRoot(options.assetsDir);
    if (!assets) return kExitFailure;
    options.assetsDir = *assets;
    // Tested before openShared, so making a file wins if both are set.
    if (!options.makeSharedStage.empty()) return makeSharedStageFile(options);
    if (!options.openShared.empty()) return openSharedStage(options);
    return runDesktop(options);
}
