// The stage checker started as a shell starts it: how it refuses a bad command line and how it ends on
// SIGINT and SIGTERM, the copies of the game it runs side by side included.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/AssetsCopy.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace {

std::string builtAssets() {
    const char* root = std::getenv("PR_ASSETS");
    return root ? root : "PR_ASSETS is not set";
}

// The checker's own complaints (a copy of the game that failed says so in one of them).
std::vector<std::string> complaintsOf(const support::ProgramResult& result) {
    return result.errLinesStartingWith("stage-checker: ");
}

TEST(StageCheckerProgram, ARangeWithoutStagesIsBadUsage) {
    for (const char* range : {"5-2", "20-1"}) {
        SCOPED_TRACE(range);
        const support::ProgramResult result = support::runProgram(
            PR_CHECKER_PROGRAM, {"--report", "--stages", range, "--assets", builtAssets()});
        EXPECT_EQ(result.status, 2) << result.err;
        EXPECT_EQ(result.out, "") << "no table";
        const std::vector<std::string> lines = complaintsOf(result);
        ASSERT_EQ(lines.size(), 1u) << result.err;
        EXPECT_NE(lines[0].find(std::string("'") + range + "' holds no stage"), std::string::npos)
            << lines[0];
    }
}

// A stage the game refuses (here more boxes in one place than a stage may crowd there) is named with
// the loader's reason, not played as a stage without records.
TEST(StageCheckerProgram, ARefusedStageIsNamedWithItsReason) {
    TempFolder folder;
    const std::filesystem::path assets = copyOfAssets(builtAssets(), folder.path());
    std::string crowd;
    for (int i = 0; i < 101; ++i) crowd += "1,0,0,9,9;";
    std::filesystem::remove(assets / "txt/stg1.txt");
    writeFile(assets / "txt/stg1.txt", crowd);
    for (const char* mode : {"--idle", "--solve"}) {
        SCOPED_TRACE(mode);
        const support::ProgramResult result =
            support::runProgram(PR_CHECKER_PROGRAM, {mode, "1", "--assets", assets.string()});
        EXPECT_EQ(result.status, 1) << result.err;
        const std::vector<std::string> lines = complaintsOf(result);
        ASSERT_EQ(lines.size(), 1u) << result.err;
        EXPECT_EQ(
            lines[0].rfind("stage-checker: txt/stg1.txt: more than 100 records meet one screen width", 0), 0u)
            << lines[0];
    }
}

// Every mode stops at its next frame with 130 (SIGINT) or 143 (SIGTERM): sent to the checker alone,
// it hands the signal to its copies and waits for them; sent to the whole group (a terminal's Ctrl-C),
// the copies stop by themselves and none is reported as failed. The signal goes once the game has
// loaded its first sheet (its own log line, which --verbose shows).
TEST(StageCheckerProgram, SigintAndSigtermStopEveryMode) {
    const std::string solution = builtAssets() + "/txt/stg1.sol";
    const struct {
        const char* name;
        std::vector<std::string> mode;
        int signal;
        bool toTheGroup;
        int status;
    } cases[] = {
        {"--report, SIGINT", {"--report"}, SIGINT, false, 130},
        {"--report, SIGTERM", {"--report"}, SIGTERM, false, 143},
        {"--report, Ctrl-C to the group", {"--report"}, SIGINT, true, 130},
        {"--windows, SIGTERM", {"--windows", "1", solution}, SIGTERM, false, 143},
        {"--windows, SIGTERM to the group", {"--windows", "1", solution}, SIGTERM, true, 143},
        {"--solve, SIGINT", {"--solve", "20"}, SIGINT, false, 130},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.mode;
        args.insert(args.end(), {"--assets", builtAssets(), "--jobs", "2", "--verbose"});
        const support::ProgramResult result =
            c.toTheGroup
                ? support::runProgramGroupSignalledAfter(PR_CHECKER_PROGRAM, args, "PLIST::", c.signal)
                : support::runProgramSignalledAfter(PR_CHECKER_PROGRAM, args, "PLIST::", c.signal);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_EQ(result.out.find("| 20 |"), std::string::npos) << "stopped before the end";
        EXPECT_TRUE(complaintsOf(result).empty()) << result.err;
    }
}

}  // namespace
