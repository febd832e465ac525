/*
 * Checks the text form of a solution in both directions: a header line with game version, stage
 * number and checksum, then one touch per line. Parsing and loading give either a solution or an
 * error, so the tests look at the solution before using it. Saving answers the other way round:
 * nullopt means written, and a text is the reason for refusal. Between them the tests hold that
 * what is written can be read back, and that a refused save leaves the existing file as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/SolutionFile.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace {

// The checksum is padded to 16 digits, as the parser demands, and reads as 0xff. The closing
// newline lets touch lines be appended directly.
constexpr const char* kHeader = "parcel-rush-solution version 0.1.0 stage 3 fnv1a64 00000000000000ff\n";

TEST(SolutionFileTest, ChecksumIsFnv1a64) {
    const std::string letter = "a";
    // With no bytes to mix in, FNV-1a returns its starting value. The one-letter case then fixes
    // the order of its two steps, since FNV-1 multiplies before the xor and would give another
    // result.
    EXPECT_EQ(stageFileChecksum({}), 0xcbf29ce484222325ull);
    EXPECT_EQ(stageFileChecksum({reinterpret_cast<const unsigned char*>(letter.data()), letter.size()}),
              0xaf63dc4c8601ec8cull);
}

TEST(SolutionFileTest, ReadsHeaderAndTouchesAndWritesThemBack) {
    // Five lines follow the header but only four events are expected: the line starting with # is
    // skipped.
    const std::string text = std::string(kHeader) +
                             "# a comment\n"
                             "0 began 240 320 1\n"
                             "1 ended 240 320 1\n"
                             "57 began 720 320 2\n"
                             "63 ended 720 320 2\n";
    SolutionFileResult read = parseSolution(text, "stg3.sol");
    ASSERT_TRUE(read.solution) << read.error;
    EXPECT_EQ(read.solution->gameVersion, "0.1.0");
    EXPECT_EQ(read.solution->stageNumber, 3);
    EXPECT_EQ(read.solution->stageChecksum, 0xffu);
    ASSERT_EQ(read.solution->events.size(), 4u);
    EXPECT_EQ(read.solution->events[2].frame, 57);
    EXPECT_EQ(read.solution->events[2].touchId, 2);

    // The second writing is compared with the first, not with the input, so this asks for a stable
    // written form and not for a copy of the original text.
    SolutionFileResult again = parseSolution(formatSolution(*read.solution), "again.sol");
    ASSERT_TRUE(again.solution) << again.error;
    EXPECT_EQ(formatSolution(*again.solution), formatSolution(*read.solution));
}

TEST(SolutionFileTest, BadFilesNameTheLineAndTheReason) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"0 began 240 320 1\n", "stg.sol:1: expected the header"},
        {"parcel-rush-solution version 0.1.0 stage 0 fnv1a64 00000000000000ff\n",
         "stg.sol:1: expected 'stage"},
        {"parcel-rush-solution version 0.1.0 stage 2 fnv1a64 ff\n", "stg.sol:1: expected 'fnv1a64"},
        {"parcel-rush-solution version 0.1.0 stage 2 fnv1a64 00000000000000fg\n", "is not a hexadecimal"},
        {"parcel-rush-solution version 0.1.0 stage 2 fnv1a64 00000000000000ff extra\n", "unexpected 'extra'"},
        {"parcel-rush-solution version 0.1.0 stage 2 fnv1a64 0x000000000000ff\n", "is not a hexadecimal"},
        {"parcel-rush-solution version 0.1.0 stage 2 fnv1a64 -000000000000001\n", "is not a hexadecimal"},
        {"parcel-rush-solution version 0.1.0 stage 2 fnv1a64 00000000000000ff\n0 began 1 2 1\nx\n",
         "stg.sol:3:"},
        // A frame near 2^63 would overflow once the script's lead is added.
        {"parcel-rush-solution version 0.1.0 stage 2 fnv1a64 00000000000000ff\n9223372036854775800 began 1 2 "
         "1\n",
         "stg.sol:2: expected a frame number (0 to 1000000000)"},
    };
    for (const Case& c : cases) {
        SolutionFileResult read = parseSolution(c.text, "stg.sol");
        EXPECT_FALSE(read.solution) << c.text;
        // Searched for anywhere in the message, because some rows give only the reason without
        // file and line.
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
    }
}

// The header is written whole, however long the version; a version that could not be read back (a
// blank, a control character, a NUL) is refused rather than written.
TEST(SolutionFileTest, TheHeaderKeepsAnyPrintableVersionAndRefusesOthers) {
    TempFolder folder;
    const std::string path = (folder.path() / "stg3.sol").string();
    SolutionFile solution;
    solution.gameVersion = std::string(200, 'v') + "-1.2.3+build";
    // 212 characters in all, enough to show a header cut off by a fixed buffer.
    solution.stageNumber = 3;
    // Uses all 16 digits, so a checksum narrowed to 32 bits on the way would not compare equal.
    solution.stageChecksum = 0x5d0c6a8e1f2b3c4dull;
    solution.events = {{0, ScriptEvent::Kind::Began, 240, 320, 1}};
    ASSERT_EQ(saveSolution(solution, path), std::nullopt);
    SolutionFileResult read = loadSolution(path);
    ASSERT_TRUE(read.solution) << read.error;
    EXPECT_EQ(read.solution->gameVersion, solution.gameVersion);
    EXPECT_EQ(read.solution->stageChecksum, solution.stageChecksum);

    // The explicit length of 5 keeps the NUL inside the string. Without it the text would end
    // there and become "0.1", a valid version. The empty version and the one with a non-ASCII
    // letter are refused too.
    for (const std::string& version : {std::string("0.1\0.0", 5), std::string("0.1 beta"),
                                       std::string("\x01"), std::string(""), std::string("0.1\xc3\xa9")}) {
        // Everything else in this solution was saved successfully above, so the version alone can
        // cause the refusal.
        solution.gameVersion = version;
        const std::optional<std::string> refused = saveSolution(solution, path);
        ASSERT_TRUE(refused.has_value()) << version;
        EXPECT_NE(refused->find("not one printable word"), std::string::npos) << *refused;
    }
    // The file still holds the first save, so a refusal leaves what was at the path in place.
    EXPECT_EQ(loadSolution(path).solution->gameVersion, std::string(200, 'v') + "-1.2.3+build") << "kept";
}

// A solution replaces only a regular file, never what a link points at or the link itself, and is
// readable by all like any file of the checkout.
TEST(SolutionFileTest, ASolutionReplacesOnlyARegularFile) {
    TempFolder folder;
    SolutionFile solution;
    solution.gameVersion = "0.1.0";
    solution.stageNumber = 3;
    solution.events = {{0, ScriptEvent::Kind::Began, 240, 320, 1}};

    // The link leads to an existing regular file. A check that followed links would see that file
    // and allow the write, so the link itself has to be examined.
    const std::filesystem::path link = folder.path() / "link.sol";
    folder.write("theirs.txt", "theirs");
    std::filesystem::create_symlink(folder.path() / "theirs.txt", link);
    const std::optional<std::string> refused = saveSolution(solution, link.string());
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(*refused, link.string() +
                            ": cannot be written (not replaced: it is a symbolic link, not a regular file)");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(contentsOf(folder.path() / "theirs.txt"), "theirs");

    const std::filesystem::path file = folder.path() / "stg3.sol";
    // The first save creates the file and the second finds it there, which covers both ways of
    // writing.
    ASSERT_EQ(saveSolution(solution, file.string()), std::nullopt);
    ASSERT_EQ(saveSolution(solution, file.string()), std::nullopt) << "a regular file is replaced";
    // The mask leaves the nine permission bits, which must come to 0644. A file left with
    // owner-only rights, as temporary files often have, would fail here.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    EXPECT_TRUE(loadSolution(file.string()).solution.has_value());
}

}  // namespace
