#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DesktopRunner.h"

namespace {
constexpr int kExitBadCommandLine = 2;
}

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
    if (options.assetsDir.empty()) options.assetsDir = PR_DEFAULT_ASSET_ROOT;
    return runDesktop(options);
}
