#include <gtest/gtest.h>

#include <string>

#include "app/SolutionFile.h"

namespace {

constexpr const char* kHeader = "parcel-rush-solution version 0.1.0 stage 3 fnv1a64 00000000000000ff\n";

TEST(SolutionFileTest, ChecksumIsFnv1a64) {
    const std::string letter = "a";
    EXPECT_EQ(stageFileChecksum({}), 0xcbf29ce484222325ull);
    EXPECT_EQ(stageFileChecksum({reinterpret_cast<const unsigned char*>(letter.data()), letter.size()}),
              0xaf63dc4c8601ec8cull);
}

TEST(SolutionFileTest, ReadsHeaderAndTouchesAndWritesThemBack) {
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
        {"parcel-rush-solution version 0.1.0 stage 2 fnv1a64 00000000000000ff\n0 began 1 2 1\nx\n",
         "stg.sol:3:"},
    };
    for (const Case& c : cases) {
        SolutionFileResult read = parseSolution(c.text, "stg.sol");
        EXPECT_FALSE(read.solution) << c.text;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
    }
}

}  // namespace
