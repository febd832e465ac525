/*
 * Feeds argument lists straight to parseCommandLine and looks only at what it returns; no file
 * named in an argument is opened here. An accepted list gives options, which are compared field by
 * field, and a refused list leaves options empty and explains itself in error. Tests of accepted
 * lists with several fields assert options before dereferencing it and print error when that
 * fails. Refusals are tables of argument lists, each row checked independently.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/InputScript.h"

namespace {

TEST(CommandLine, ReadsEveryOption) {
    auto result = parseCommandLine({"--headless", "--frames", "120", "--stage", "20", "--script", "s.txt",
                                    "--screenshot", "out@2.png@60", "--dump-state", "--data-dir", "d",
                                    "--assets", "a", "--record", "r.sol", "--fullscreen"});
    // An assertion, not an expectation: the next line dereferences options, so the test has to
    // stop here when parsing failed.
    ASSERT_TRUE(result.options) << result.error;
    // Refers into result, which therefore has to outlive it.
    const CommandLine& o = *result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.stage, 20);
    EXPECT_EQ(o.scriptFile, "s.txt");
    ASSERT_EQ(o.screenshots.size(), 1u);
    EXPECT_EQ(o.screenshots[0].file, "out@2.png");  // the last '@' separates the frame
    EXPECT_EQ(o.screenshots[0].frame, 60);
    EXPECT_TRUE(o.dumpState);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.assetsDir, "a");
    EXPECT_EQ(o.recordFile, "r.sol");
    EXPECT_TRUE(o.fullscreen);
}

// Each --screenshot is kept, in the order given, the same frame twice included.
TEST(CommandLine, KeepsEveryScreenshot) {
    auto result = parseCommandLine(
        {"--screenshot", "a.png@60", "--screenshot", "b.png@600", "--screenshot", "c.png@60"});
    ASSERT_TRUE(result.options) << result.error;
    const std::vector<Screenshot>& shots = result.options->screenshots;
    // The size is asserted first because indexing past the end of the vector would be undefined
    // behaviour.
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0].file, "a.png");
    EXPECT_EQ(shots[0].frame, 60);
    EXPECT_EQ(shots[1].file, "b.png");
    EXPECT_EQ(shots[1].frame, 600);
    EXPECT_EQ(shots[2].file, "c.png");
    EXPECT_EQ(shots[2].frame, 60);
}

TEST(CommandLine, RejectsBadOptionsNamingThem) {
    struct Case {
        std::vector<std::string> args;
        // Text that has to occur somewhere in the error, either the option or the offending value,
        // so the rest of the wording is free to change.
        std::string mentions;
    };
    // Several rows sit right at a limit: stage 21 is refused while 20 is accepted above, and frame
    // 1000000001 is one past kLastFrame. 9223372036854775807 still fits a signed 64-bit integer,
    // so only the range check can refuse it, while the 23-digit number does not fit at all. "12x"
    // shows that a number with trailing characters is not read as 12.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--frames"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "12x"}, "12x"},
        {{"--frames", "99999999999999999999999"}, "--frames"},
        {{"--stage", "0"}, "--stage"},
        {{"--stage", "21"}, "21"},
        {{"--stage", "-1"}, "--stage"},
        {{"--screenshot", "out.png"}, "FILE@FRAME"},
        {{"--screenshot", "out.png@"}, "--screenshot"},
        {{"--screenshot", "@5"}, "--screenshot"},
        {{"--data-dir"}, "--data-dir"},
        {{"--language"}, "--language"},
        {{"--language", "fr"}, "fr"},
        {{"--language", "KO"}, "KO"},
        // An empty value (a wrapper's unset variable) is refused, never taken as "not given".
        {{"--data-dir", ""}, "--data-dir: the value is empty"},
        {{"--assets", ""}, "--assets: the value is empty"},
        {{"--script", ""}, "--script: the value is empty"},
        {{"--record", ""}, "--record: the value is empty"},
        {{"--frames", ""}, "--frames"},
        {{"--stage", ""}, "--stage"},
        {{"--screenshot", ""}, "--screenshot"},
        // Frames beyond the last one a run may name: adding the program's lead would overflow.
        {{"--frames", "1000000001"}, "1000000001"},
        {{"--frames", "9223372036854775807"}, "--frames"},
        {{"--screenshot", "a.png@1000000001"}, "--screenshot"},
        {{"--screenshot", "a.png@9223372036854775807"}, "--screenshot"},
    };
    for (const Case& c : cases) {
        auto result = parseCommandLine(c.args);
        // Uses args[0] as the label, so every row needs at least one argument.
        EXPECT_FALSE(result.options) << c.args[0];
        // An empty mentions would be found at position 0 and check nothing.
        EXPECT_NE(result.error.find(c.mentions), std::string::npos) << result.error;
    }
}

TEST(CommandLine, ChoosesTheLanguage) {
    // An empty argument list is valid, and language then tests false, which keeps "not given"
    // distinct from a chosen language.
    EXPECT_FALSE(parseCommandLine({}).options->language);
    EXPECT_EQ(parseCommandLine({"--language", "ko"}).options->language, Language::Korean);
    EXPECT_EQ(parseCommandLine({"--headless", "--language", "en"}).options->language, Language::English);
}

// The last frame a run may name is taken, for --frames and --screenshot alike.
TEST(CommandLine, TakesFramesUpToTheLastFrame) {
    auto result = parseCommandLine({"--frames", "1000000000", "--screenshot", "a.png@1000000000"});
    ASSERT_TRUE(result.options) << result.error;
    // Together with the refused 1000000001 above, this pins the limit from both sides.
    EXPECT_EQ(result.options->frames, kLastFrame);
    EXPECT_EQ(result.options->screenshots.at(0).frame, kLastFrame);
}

}  // namespace

namespace {

TEST(CommandLine, ReadsTheSharedStageOptions) {
    // --make-shared takes two values, the stage file and then the solution file. The title with a
    // space is a single argument, as it would be after shell quoting.
    auto made = parseCommandLine(
        {"--make-shared", "s.txt", "s.sol", "--out", "s.prstage", "--title", "A title", "--author", "Kim"});
    ASSERT_TRUE(made.options) << made.error;
    EXPECT_EQ(made.options->makeSharedStage, "s.txt");
    EXPECT_EQ(made.options->makeSharedSolution, "s.sol");
    EXPECT_EQ(made.options->sharedOut, "s.prstage");
    EXPECT_EQ(made.options->sharedTitle, "A title");
    EXPECT_EQ(made.options->sharedAuthor, "Kim");
    // Opening a shared stage combines with the ordinary run options, and its value is stored
    // exactly as given.
    auto opened =
        parseCommandLine({"--open-shared", "#stage=abc", "--headless", "--frames", "30", "--dump-state"});
    ASSERT_TRUE(opened.options) << opened.error;
    EXPECT_EQ(opened.options->openShared, "#stage=abc");
    EXPECT_TRUE(opened.options->dumpState);
}

TEST(CommandLine, RefusesSharedStageOptionsThatDoNotGoTogether) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The first row lacks --out as well, yet the missing solution file is what gets reported. The
    // row joining --make-shared with --open-shared is otherwise complete, so only the conflict is
    // left to report.
    const Case cases[] = {
        {{"--make-shared", "s.txt"}, "--make-shared needs a stage file and a solution file"},
        {{"--make-shared", "s.txt", "s.sol"}, "--make-shared needs --out FILE"},
        {{"--out", "s.prstage"}, "--out is for --make-shared"},
        {{"--title", "T"}, "--title and --author are for --make-shared"},
        {{"--make-shared", "s.txt", "s.sol", "--out", "o", "--open-shared", "x"},
         "--make-shared and --open-shared: one at a time"},
        {{"--open-shared", "x", "--stage", "3"}, "--open-shared and --stage: one stage at a time"},
        {{"--open-shared", ""}, "--open-shared: the value is empty (it needs a .prstage file or a link)"},
    };
    for (const Case& c : cases) {
        const CommandLineResult result = parseCommandLine(c.args);
        // The expected error labels the row, since several rows begin with the same option.
        EXPECT_FALSE(result.options) << c.error;
        // The whole message is compared here, so any change of wording in the parser has to be
        // made in this table too.
        EXPECT_EQ(result.error, c.error);
    }
}

}  // namespace
