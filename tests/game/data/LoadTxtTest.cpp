/*
 * Writes small stage texts into a temporary folder, points the engine's asset root at it and
 * checks what loadTxt makes of them: the records, the piece offset and the report. The StageLoader
 * fixture holds the folder and one loader per test. Its load method writes the file and then loads
 * it, while loadStage only loads, so a test can leave the file out or read it again. A table of
 * cases covers the format rule by rule; the separate tests cover files refused whole, the wording
 * of the report and the ownership of the records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/loadTxt.h"
#include "data/objBox.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/service/FileUtils.h"
#include "support/TempFolder.h"

namespace {

constexpr int kStage = 7;
constexpr const char* kStageFile = "txt/stg7.txt";

// A plain copy of the objBox fields under test, which can be compared and printed and does not
// depend on the loader's list.
struct Record {
    int type;
    // In the cases below this is the file's code when that code is turned into another type, else
    // -1: code 13 gives type 2 and kind 13, code 40 gives type 40 and kind -1.
    int kind;
    float x;
    float y;
    float width;
    float height;
    // Left edge, x - width / 2: a box at 96 with width 10 has 91. The records are sorted by it.
    float drawX;
    int param;
    int param2;
};

// Floats are compared exactly, so an expected value must be the very single-precision number the
// loader computes.
bool operator==(const Record& a, const Record& b) {
    return a.type == b.type && a.kind == b.kind && a.x == b.x && a.y == b.y && a.width == b.width &&
           a.height == b.height && a.drawX == b.drawX && a.param == b.param && a.param2 == b.param2;
}

std::ostream& operator<<(std::ostream& out, const Record& r) {
    return out << "{type " << r.type << ", kind " << r.kind << ", x " << r.x << ", y " << r.y << ", width "
               << r.width << ", height " << r.height << ", drawX " << r.drawX << ", param " << r.param
               << ", param2 " << r.param2 << "}";
}

// A stage file written into a temporary asset root, loaded the way the run loads it.
class StageLoader : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset root is shared by the whole process. It is saved here and put back in
        // TearDown, or later tests would look for their files in this test's folder.
        previousRoot_ = engine::FileUtils::getInstance()->getAssetRoot();
        engine::FileUtils::getInstance()->setAssetRoot(assets_.path());
    }
    void TearDown() override {
        // The loader is let go before the pool is drained. It is null in a test that loaded
        // nothing.
        if (loader_) loader_->release();
        engine::AutoreleasePool::instance().drain();
        engine::FileUtils::getInstance()->setAssetRoot(previousRoot_);
    }

    loadTxt::Report load(const std::string& text) {
        assets_.write(kStageFile, text);
        return loadStage();
    }
    loadTxt::Report loadStage() {
        // Created on first use, so a test can put a loader for another stage here beforehand.
        if (!loader_) loader_ = new loadTxt(kStage, true);
        return loader_->loadingTxt();
    }

    std::vector<Record> records() const {
        std::vector<Record> result;
        for (const engine::Ref* ref : *loader_->getRecords()) {
            // The list holds plain Ref pointers; the unchecked cast relies on each of them being
            // an objBox.
            const auto& b = *static_cast<const objBox*>(ref);
            result.push_back({b.type, b.kind, b.x, b.y, b.width, b.height, b.drawX, b.param, b.param2});
        }
        return result;
    }

    TempFolder assets_;
    std::filesystem::path previousRoot_;
    loadTxt* loader_ = nullptr;
};

struct StageCase {
    const char* name;
    const char* text;
    // The first line of a file starts at 96. "1,0,0,50,10" there gives x 96 + 0, width (50 + 50) /
    // 10 = 10, height 2 and drawX 96 - 5 = 91.
    std::vector<Record> records;  // in the loader's order
    // Each line moves it to the right edge of its furthest box, spacers included. "-1,100,0,20,0"
    // reaches 20 + 4 / 2 = 22, so the next line starts at 96 + 22 = 118.
    float pieceOffset;            // after the last line
    // Counts short records, which are kept with zeros or current params filled in, as well as
    // records dropped for a number that does not fit.
    int malformed;
    // Counted from 1 with empty lines included, and each line is named once however many bad
    // records it has.
    std::vector<int> malformedLines;
};

// File units are 2 px, world units 10 px: a file value v is (v + v) / 10 world units.
const StageCase kCases[] = {
    {"TwoPiecesFollowEachOther",
     "1,0,0,50,10\n1,0,0,50,10\n",
     {{1, -1, 96, 0, 10, 2, 91, 0, 0}, {1, -1, 101, 0, 10, 2, 96, 0, 0}},
     106,
     0,
     {}},
    {"ASpacerOnlyWidensItsPiece",
     "-1,100,0,20,0\n1,0,0,50,10\n",
     {{1, -1, 118, 0, 10, 2, 113, 0, 0}},
     123,
     0,
     {}},
    {"ParamCarriesOverWithinALineOnly",
     "1,0,0,50,10,7;1,60,0,50,10\n1,0,0,50,10\n",
     {{1, -1, 96, 0, 10, 2, 91, 7, 0}, {1, -1, 108, 0, 10, 2, 103, 7, 0}, {1, -1, 113, 0, 10, 2, 108, 0, 0}},
     118,
     0,
     {}},
    {"CodesThatNeverReadParamKeepTheLinesValue",
     "40,0,0,20,20,250;13,40,0,20,20,9;31,80,0,20,20,9",
     {{40, -1, 96, 0, 4, 4, 94, 250, 0},
      {2, 13, 104, 0, 4, 4, 102, 250, 0},
      {31, -1, 112, 0, 4, 4, 110, 250, 0}},
     114,
     0,
     {}},
    {"Code45ReadsBothParametersAndCarriesThem",
     "45,0,10,240,48,150,3;1,300,0,20,20",
     {{1, 45, 96, 2, 48, 9.6f, 72, 150, 3}, {1, -1, 156, 0, 4, 4, 154, 150, 3}},
     158,
     0,
     {}},
    {"RecordsComeOutOrderedByDrawX",
     "1,300,0,20,20;1,0,0,20,20;2,150,0,20,20",
     {{1, -1, 96, 0, 4, 4, 94, 0, 0}, {2, -1, 126, 0, 4, 4, 124, 0, 0}, {1, -1, 156, 0, 4, 4, 154, 0, 0}},
     158,
     0,
     {}},
    {"EmptyRecordsFieldsAndLinesChangeNothing",
     ";1,0,0,50,10;;1,60,,0,50,10;\n\n\n1,,0,0,50,10\n",
     {{1, -1, 96, 0, 10, 2, 91, 0, 0}, {1, -1, 108, 0, 10, 2, 103, 0, 0}, {1, -1, 113, 0, 10, 2, 108, 0, 0}},
     118,
     0,
     {}},
    {"WindowsLineEndsAreHarmless",
     "1,0,0,50,10\r\n\r\n2,0,0,20,20\r\n",
     {{1, -1, 96, 0, 10, 2, 91, 0, 0}, {2, -1, 101, 0, 4, 4, 99, 0, 0}},
     103,
     0,
     {}},
    {"ALineLeftOfZeroNeverMovesTheNextBack",
     "1,-100,0,20,20\n1,0,0,20,20",
     {{1, -1, 76, 0, 4, 4, 74, 0, 0}, {1, -1, 96, 0, 4, 4, 94, 0, 0}},
     98,
     0,
     {}},
    {"TileWidthsAreExactInSinglePrecision",
     "1,0,0,24,24;1,0,0,72,168;1,0,0,480,456",
     {{1, -1, 96, 0, 96, 91.2f, 48, 0, 0},
      {1, -1, 96, 0, 14.4f, 33.6f, 88.8f, 0, 0},
      {1, -1, 96, 0, 4.8f, 4.8f, 93.6f, 0, 0}},
     144,
     0,
     {}},
    {"NumbersReadTheirLeadingPartOnly",
     " +11 ,12.5e1 ,-3.5x, 0x1p4 ,48abc,9\n",
     {{1, 11, 121, -0.7f, 3.2f, 9.6f, 119.4f, 0, 0}},
     122.6f,
     0,
     {}},
    {"ShortRecordsTakeZeroAndTheCurrentParams",
     "1,0,0,20,20,7;40,10,0,20,20;45,20,0,20,20,5;1,30",
     {{1, -1, 96, 0, 4, 4, 94, 7, 0},
      {40, -1, 98, 0, 4, 4, 96, 7, 0},
      {1, 45, 100, 0, 4, 4, 98, 5, 0},
      {1, -1, 102, 0, 0, 0, 102, 5, 0}},
     102,
     3,
     {1}},
    {"ShortRecordsAreCountedByLine",
     "1,0,0,50,10\n40,0\n\n-1,5;1,0,0,50,10\n36,0,0,10,10\n",
     {{1, -1, 96, 0, 10, 2, 91, 0, 0},
      {1, -1, 101, 0, 10, 2, 96, 0, 0},
      {40, -1, 101, 0, 0, 0, 101, 0, 0},
      {1, 36, 106, 0, 2, 2, 105, 0, 0}},
     107,
     3,
     {2, 4, 5}},
    {"NumbersThatDoNotFitDropTheirRecord",
     "4294967296,0,0,10,10;-2147483649,0,0,10,10;1,inf,0,10,10;1,0,nan,10,10;1,0,0,1e39,10;"
     "1,0,0,10,1e309;40,0,0,10,10,99999999999;45,0,0,10,10,1,-3000000000;1,0,0,100001,10;"
     "2147483647,10,0,10,10,-2147483648",
     {{2147483647, -1, 98, 0, 2, 2, 97, -2147483648, 0}},
     99,
     9,
     {1}},
    {"TheLargestValueStillFits", "1,0,0,100000,10", {{1, -1, 96, 0, 20000, 2, -9904, 0, 0}}, 10096, 0, {}},
    {"AnEmptyFileHasNoRecords", "", {}, 96, 0, {}},
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const StageCase& c, std::ostream* out) {
    *out << c.name;
}

class StageLoaderCases : public StageLoader, public ::testing::WithParamInterface<StageCase> {};

TEST_P(StageLoaderCases, LoadsTheFileAsTheRunNeedsIt) {
    const StageCase& c = GetParam();
    const loadTxt::Report report = load(c.text);
    EXPECT_TRUE(report.fileRead) << report.error;
    EXPECT_EQ(records(), c.records);
    EXPECT_EQ(loader_->getPieceOffset(), c.pieceOffset);
    EXPECT_EQ(report.malformedRecords, c.malformed);
    EXPECT_EQ(report.malformedLines, c.malformedLines);
    EXPECT_EQ(report.ok(), c.malformed == 0);

    // A reload starts afresh.
    const loadTxt::Report again = loadStage();
    // The file is unchanged, so records left over from the first load would show up here as
    // duplicates.
    EXPECT_EQ(records(), c.records);
    EXPECT_EQ(again.malformedRecords, c.malformed);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Stages, StageLoaderCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StageCase>& info) { return info.param.name; });

TEST_F(StageLoader, ReadsTheStageFileOfItsNumber) {
    loader_ = new loadTxt(12, true);
    EXPECT_EQ(loader_->getFilePath(), "txt/stg12.txt");
    assets_.write("txt/stg12.txt", "1,0,0,50,10");
    EXPECT_TRUE(loadStage().ok());
    EXPECT_EQ(loader_->getRecords()->count(), 1u);
}

TEST_F(StageLoader, AMissingFileGivesNoRecordsAndSaysWhich) {
    const loadTxt::Report report = loadStage();
    EXPECT_FALSE(report.fileRead);
    EXPECT_FALSE(report.ok());
    EXPECT_TRUE(loader_->getRecords()->empty());
    EXPECT_NE(report.error.find(kStageFile), std::string::npos) << report.error;
    EXPECT_EQ(report.describe(), report.error);
    EXPECT_EQ(loader_->getReport().error, report.error);
}

TEST_F(StageLoader, AFileWithAZeroByteIsRefusedWhole) {
    // A good load comes first, so that the refusal below has to clear a filled list.
    ASSERT_TRUE(load("1,0,0,50,10\n").ok());
    ASSERT_EQ(loader_->getRecords()->count(), 1u);

    // The length is given because a string built from the literal alone would end at the zero
    // byte. The first line takes 12 bytes and three more precede the zero, hence offset 15.
    const loadTxt::Report report = load(std::string("1,0,0,50,10\n1,0\0,0,50,10\n", 25));
    EXPECT_FALSE(report.fileRead);
    EXPECT_TRUE(loader_->getRecords()->empty());
    EXPECT_NE(report.error.find(kStageFile), std::string::npos) << report.error;
    EXPECT_NE(report.error.find("zero byte at offset 15"), std::string::npos) << report.error;
}

TEST_F(StageLoader, AnUnreadableFileGivesNoRecords) {
    std::filesystem::create_directories(assets_.path() / kStageFile);  // a folder where the file should be
    const loadTxt::Report report = loadStage();
    EXPECT_FALSE(report.fileRead);
    EXPECT_TRUE(loader_->getRecords()->empty());
    EXPECT_NE(report.error.find(kStageFile), std::string::npos) << report.error;
}

TEST_F(StageLoader, TheReportNamesTheFileAndTheLines) {
    const loadTxt::Report report = load("40,0,0,10,10\n1,0,0,10,10\n1,inf,0,1,1;1,0\n");
    EXPECT_EQ(report.describe(), "txt/stg7.txt: 3 malformed records on lines 1, 3");
}

// `count` copies of `piece`.
std::string repeated(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// A stage beyond what any stage needs is refused whole, naming the file: the physics would crash (a
// pair buffer overflows with 100,000 overlapping boxes) or take gigabytes (20,000 boxes). Just inside
// each bound loads.
TEST_F(StageLoader, AStageBeyondSaneBoundsIsRefusedWhole) {
    // A box 2 world units wide with the rest of a 400-unit line empty: one record per screen width.
    const std::string lonelyBox = "1,0,0,10,10;-1,1000,0,2000,0\n";
    // 0.2 world units apart in one line: all of them meet one screen width.
    auto boxesInARow = [](int count, float apart) {
        std::string line;
        // Multiplying by 5 turns world units into file units, the reverse of (v + v) / 10: boxes
        // 0.9 apart are written 4.5 apart.
        for (int i = 0; i < count; ++i) line += "1," + std::to_string(i * apart * 5) + ",0,1,1;";
        return line;
    };
    // Each bound is tried at its limit and one past it. Spacers do not count as records, so 2000
    // copies of lonelyBox still load. In the crowding message 951 px is the boxes' left edge: 96 -
    // 1.8 / 2 = 95.1 world units.
    const struct {
        const char* name;
        std::string text;
        const char* refusal;  // nullptr: loads
    } cases[] = {
        {"100,000 boxes in one place, 1,000,000 bytes", repeated("1,0,0,9,9;", 100000),
         "txt/stg7.txt: more than 2000 records by line 1 (more than a stage may hold)"},
        {"2001 boxes far apart", repeated(lonelyBox, loadTxt::kMaxStageRecords + 1),
         "txt/stg7.txt: more than 2000 records by line 2001"},
        {"2000 boxes far apart", repeated(lonelyBox, loadTxt::kMaxStageRecords), nullptr},
        {"101 boxes in one place", repeated("1,0,0,9,9;", loadTxt::kMaxRecordsPerScreen + 1),
         "txt/stg7.txt: more than 100 records meet one screen width ending at x = 951 px (more than a stage "
         "may crowd there)"},
        {"100 boxes in one place", repeated("1,0,0,9,9;", loadTxt::kMaxRecordsPerScreen), nullptr},
        {"101 boxes across one screen width", boxesInARow(loadTxt::kMaxRecordsPerScreen + 1, 0.9f),
         "more than 100 records meet"},
        {"101 boxes across three screen widths", boxesInARow(loadTxt::kMaxRecordsPerScreen + 1, 2.9f),
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const loadTxt::Report report = load(c.text);
        if (!c.refusal) {
            EXPECT_TRUE(report.ok()) << report.describe();
            EXPECT_FALSE(loader_->getRecords()->empty());
            continue;
        }
        EXPECT_FALSE(report.fileRead);
        EXPECT_TRUE(loader_->getRecords()->empty());
        EXPECT_EQ(report.describe(), report.error);
        EXPECT_NE(report.error.find(c.refusal), std::string::npos) << report.error;
    }
}

TEST_F(StageLoader, TheRecordsBelongToTheLoader) {
    ASSERT_TRUE(load("1,0,0,50,10;2,60,0,20,20").ok());
    // A count of 1 means the list alone holds the record. With one more reference the record would
    // outlive the loader.
    for (const engine::Ref* record : *loader_->getRecords()) EXPECT_EQ(record->getReferenceCount(), 1u);
}

}  // namespace
