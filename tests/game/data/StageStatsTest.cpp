/*
 * Checks how stage attempts are tallied, written as text and kept on disk. A StageTally is fed
 * attempts through add, and its counts, best distance and death places are compared with worked
 * numbers. A StageStatsBook, holding plain and practice tallies under a zero-based stage index, is
 * written to text and parsed back, and faulty texts must be refused with a reason. The last tests
 * go through StageStatsFile in a temporary data folder, forgetting the copy in memory between
 * steps so that what they read comes from disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "data/StageStats.h"
#include "data/StageStatsFile.h"
#include "engine/service/UserDefault.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace {

constexpr int kLargest = std::numeric_limits<int>::max();

TEST(StageTally, CountsEachEndAsItEnded) {
    StageTally tally;
    tally.add({AttemptEnd::Kind::Died, 356.6f, 400});
    tally.add({AttemptEnd::Kind::Died, 359.9f, 410});
    tally.add({AttemptEnd::Kind::Left, 120.0f, 100});
    tally.add({AttemptEnd::Kind::Cleared, 1608.4f, 1800});
    EXPECT_EQ(tally.attempts, 4);
    EXPECT_EQ(tally.deaths, 2);
    EXPECT_EQ(tally.clears, 1);
    // The farthest x of the four, 1608.4, is kept as a whole number without its fraction.
    EXPECT_EQ(tally.bestDistance, 1608);
    // Frames add up however the attempt ended: 400 + 410 + 100 + 1800.
    EXPECT_EQ(tally.framesPlayed, 2710);
    // Both deaths lie in the place of x 350 … 360; a leave or a clear marks no place.
    std::vector<int> places(36, 0);
    // A place is ten units wide, so 356.6 and 359.9 both fall in place 35. The list ends at the
    // highest place used, hence 36 entries.
    places[35] = 2;
    EXPECT_EQ(tally.deathPlaces, places);
}

TEST(StageTally, DeathPlacesStayBoundedAndCountsStopAtTheirLargest) {
    struct Case {
        float x;
        int place;
    };
    // Places start at 0 and stop at kMaxDeathPlaces - 1. Converting a NaN, an infinity or 1e30
    // straight to int would be undefined, so placeOf has to settle these before it converts.
    const Case cases[] = {{0.0f, 0},
                          {-30.0f, 0},
                          {9.99f, 0},
                          {10.0f, 1},
                          {std::nanf(""), 0},
                          {1.0e30f, StageTally::kMaxDeathPlaces - 1},
                          {std::numeric_limits<float>::infinity(), StageTally::kMaxDeathPlaces - 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(StageTally::placeOf(c.x), c.place) << "x " << c.x;
        StageTally tally;
        tally.add({AttemptEnd::Kind::Died, c.x, 1});
        // The list grows just far enough to hold the place: x 10 is place 1 and gives two entries.
        // Even an infinite x cannot grow it past kMaxDeathPlaces.
        EXPECT_EQ(tally.deathPlaces.size(), static_cast<std::size_t>(c.place) + 1);
        // An attempt that ends at x -30 or NaN must not leave a negative distance.
        EXPECT_GE(tally.bestDistance, 0);
    }
    StageTally full;
    full.attempts = kLargest;
    full.deaths = kLargest;
    // Only 5 frames fit below the largest value while the attempt brings 600, so a plain addition
    // would overflow. The total has to stop at the largest instead, as the two int counts do.
    full.framesPlayed = std::numeric_limits<std::int64_t>::max() - 5;
    full.add({AttemptEnd::Kind::Died, 5.0f, 600});
    EXPECT_EQ(full.attempts, kLargest);
    EXPECT_EQ(full.deaths, kLargest);
    EXPECT_EQ(full.framesPlayed, std::numeric_limits<std::int64_t>::max());
}

// Fills plain and practice tallies of separate stages, so that a mix-up of stages or modes in the
// text shows as a difference. Index 19 is stage 20 in the text, the highest number the parser
// accepts.
StageStatsBook sampleBook() {
    StageStatsBook book{};
    book[2].plain.add({AttemptEnd::Kind::Died, 602.0f, 700});
    book[2].plain.add({AttemptEnd::Kind::Cleared, 2333.0f, 2600});
    book[2].practice.add({AttemptEnd::Kind::Died, 1351.0f, 300});
    book[19].plain.add({AttemptEnd::Kind::Left, 12.0f, 50});
    book[7].practice.deathPlaces = {2, 1};  // as a file may hold them: places without attempts
    return book;
}

TEST(StageStatsText, ReadsBackWhatItWrites) {
    const StageStatsBook book = sampleBook();
    const StageStatsParse parsed = parseStageStats(stageStatsText(book));
    ASSERT_TRUE(parsed.book) << parsed.error;
    EXPECT_EQ(*parsed.book, book);
    // The parsed book is an optional, and an empty one never equals a book, so a refused text
    // fails here too.
    EXPECT_EQ(parseStageStats(stageStatsText(StageStatsBook{})).book, StageStatsBook{});
}

TEST(StageStatsText, PassesOverNamesItDoesNotKnowAndTakesMissingCountsAsNone) {
    const StageStatsParse parsed = parseStageStats(
        R"({"version": 1, "later": [1], "stages": {"4": {"ghost": true, "plain": {"deaths": 3, "deathPlaces": [0, 3, 0, 0]}}}})");
    ASSERT_TRUE(parsed.book) << parsed.error;
    // Stage numbers in the text count from 1 and the book from 0, so "4" is read from index 3.
    const StageTally& plain = (*parsed.book)[3].plain;
    EXPECT_EQ(plain.deaths, 3);
    EXPECT_EQ(plain.attempts, 0);
    // Zeros at the end of the list are dropped, so [0, 3, 0, 0] equals a tally that grew to place
    // 1 by itself. The zero in front stays, since an entry's position is its place.
    EXPECT_EQ(plain.deathPlaces, (std::vector<int>{0, 3}));
    EXPECT_TRUE((*parsed.book)[3].practice.isEmpty());
}

TEST(StageStatsText, RefusesWhatIsNoStatsFileWithTheReason) {
    struct Case {
        const char* text;
        const char* reason;  // a piece of the reason
    };
    std::string places = R"({"version":1,"stages":{"1":{"plain":{"deathPlaces":[1)";
    // One entry is already in the text, so the loop brings the list to one more than the largest
    // allowed length.
    for (int i = 1; i <= StageTally::kMaxDeathPlaces; ++i) places += ",1";
    places += "]}}}}";
    // The last case points into places, which must stay alive and unchanged while the cases run.
    // The numbers sit just past what is allowed: 2147483648 is one more than the largest 32-bit
    // int, and stage 21 is one past the last.
    const Case cases[] = {
        {"", "parse"},
        {"not json", "parse"},
        {"[1, 2]", "not a JSON object"},
        {R"({"stages": {}})", "version"},
        {R"({"version": 2, "stages": {}})", "version"},
        {R"({"version": 1, "stages": []})", "stages is not an object"},
        {R"({"version": 1, "stages": {"21": {}}})", "not a stage number"},
        {R"({"version": 1, "stages": {"0": {}}})", "not a stage number"},
        {R"({"version": 1, "stages": {"01": {}}})", "not a stage number"},
        {R"({"version": 1, "stages": {"1": []}})", "stage 1 is not an object"},
        {R"({"version": 1, "stages": {"1": {"plain": 4}}})", "stage 1.plain is not an object"},
        {R"({"version": 1, "stages": {"1": {"plain": {"attempts": "4"}}}})",
         "attempts is not a whole number"},
        {R"({"version": 1, "stages": {"1": {"plain": {"deaths": -1}}}})", "deaths is not a whole number"},
        {R"({"version": 1, "stages": {"1": {"plain": {"clears": 1.5}}}})", "clears is not a whole number"},
        {R"({"version": 1, "stages": {"1": {"practice": {"bestDistance": 2147483648}}}})", "bestDistance"},
        {R"({"version": 1, "stages": {"1": {"plain": {"framesPlayed": 1e999}}}})", "overflow"},
        {R"({"version": 1, "stages": {"1": {"plain": {"deathPlaces": 3}}}})", "deathPlaces is not a list"},
        {R"({"version": 1, "stages": {"1": {"plain": {"deathPlaces": [1, "2"]}}}})", "not a count"},
        {places.c_str(), "at most 1024"},
    };
    for (const Case& c : cases) {
        const StageStatsParse parsed = parseStageStats(c.text);
        EXPECT_FALSE(parsed.book) << c.text;
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << c.text << " → " << parsed.error;
    }
}

// The stats file of a data folder of its own, read as a fresh process reads it.
class StageStatsFileTest : public ::testing::Test {
protected:
    void SetUp() override { engine::UserDefault::setDataFolder(folder.path()); }
    // Dropping the instance first makes current() load the file again, so a value seen through it
    // has been written and not merely remembered.
    StageStatsFile& readAfresh() {
        StageStatsFile::forget();
        return StageStatsFile::current();
    }
    std::filesystem::path file() const { return folder.path() / StageStatsFile::kFileName; }

    TempFolder folder;
};

TEST_F(StageStatsFileTest, EachRecordIsOnDiskForTheNextStart) {
    ASSERT_TRUE(readAfresh().record(2, false, {AttemptEnd::Kind::Died, 602.0f, 700}));
    ASSERT_TRUE(readAfresh().record(2, true, {AttemptEnd::Kind::Died, 1351.0f, 300}));
    ASSERT_TRUE(readAfresh().record(2, false, {AttemptEnd::Kind::Cleared, 2333.0f, 2600}));
    const StageStats& read = readAfresh().of(2);
    EXPECT_EQ(read.plain.attempts, 2);
    EXPECT_EQ(read.plain.deaths, 1);
    EXPECT_EQ(read.plain.clears, 1);
    EXPECT_EQ(read.practice.deaths, 1);
    // x 1351 lies in place 135, so the list has 136 entries.
    EXPECT_EQ(read.practice.deathPlaces.size(), 136u);
    EXPECT_TRUE(readAfresh().of(3).plain.isEmpty());
    // A finished record must leave no file with ".tmp-" in its name behind in the data folder.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

TEST_F(StageStatsFileTest, AnUnreadableFileIsKeptAsideTwiceOverAndTheStatsStartAfresh) {
    const std::string broken = "{\"version\": 1, \"stages\": {\"1\": ";
    writeFile(file(), broken);
    EXPECT_TRUE(readAfresh().of(0).plain.isEmpty());
    EXPECT_EQ(contentsOf(folder.path() / "stage-stats.json.corrupt-1"), broken);
    // The broken file is moved away, not copied, which leaves its name free for new stats.
    EXPECT_FALSE(std::filesystem::exists(file()));

    // This is valid JSON but no object, and it is set aside just like text that does not parse. It
    // takes the next free number, so the first kept file is not overwritten.
    writeFile(file(), "[]");
    EXPECT_TRUE(readAfresh().of(0).plain.isEmpty());
    EXPECT_EQ(contentsOf(folder.path() / "stage-stats.json.corrupt-1"), broken);
    EXPECT_EQ(contentsOf(folder.path() / "stage-stats.json.corrupt-2"), "[]");

    // Records through the instance that has just set the bad file aside, without another load
    // between. The fresh read after it shows that a good file has taken the bad one's place.
    ASSERT_TRUE(StageStatsFile::current().record(0, false, {AttemptEnd::Kind::Died, 40.0f, 90}));
    EXPECT_EQ(readAfresh().of(0).plain.deaths, 1);
}

}  // namespace
