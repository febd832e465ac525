// The talk tables and the choice of a courier line.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/GameGlobals.h"
#include "data/ShownText.h"
#include "data/UtilsImage.h"
#include "engine/service/FileUtils.h"
#include "run/TalkTexts.h"
#include "support/HeadlessEngine.h"

namespace {

// The generator's next value, without advancing it.
std::uint32_t peekRandom() {
    // One real draw is taken and both state words are put back afterwards, so the next draw by the
    // code under test yields the very value returned here.
    const std::uint32_t low = s_rand_low, high = s_rand_high;
    const std::uint32_t next = UtilsImage::numRand();
    s_rand_low = low;
    s_rand_high = high;
    return next;
}

// The lines as the game shows them in Korean, from the built catalogue.
class TalkTexts : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setAssetRoot(support::HeadlessEngine::assetRoot());
        // A fatal failure in SetUp keeps the test body from running, so no test compares lines
        // while Korean could not be taken up.
        ASSERT_TRUE(shownTexts::use(Language::Korean));
    }
    void TearDown() override {
        // The stage index is a global that the table test changes, so it goes back to 0 for
        // whichever test runs next.
        NOWSTG = 0;
        shownTexts::forget();
    }
};

TEST_F(TalkTexts, CourierLinesComeFromTheirTablesByTheUnsignedDraw) {
    struct Case {
        int type;
        int stageIndex;
        std::string (*expected)(std::uint32_t r);
    };
    // The remainder is taken on the unsigned value: a draw of 4294967295 gives 3 with % 12u, while
    // the same bits read as signed would be -1 and point before the table.
    const Case cases[] = {
        {1, 0, [](std::uint32_t r) { return tr(STR_AUTO[r & 3u]); }},
        {1, 7, [](std::uint32_t r) { return tr(STR_AUTO[r % 12u]); }},
        {2, 0, [](std::uint32_t r) { return tr(STR_AUTO_REP[r % 7u]); }},
        {6, 0, [](std::uint32_t r) { return tr(STR_DEADPOS[r % 5u]); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " on stage index " + std::to_string(c.stageIndex));
        NOWSTG = c.stageIndex;
        std::set<std::string> seen;
        for (int i = 0; i < 300; ++i) {
            // The peek has to come before getPcTalkString, which advances the generator by its own
            // draw.
            const std::uint32_t r = peekRandom();
            const std::string line = UtilsImage::getPcTalkString(c.type);
            EXPECT_EQ(line, c.expected(r));
            seen.insert(line);
        }
        const std::size_t tableSize = c.type == 1 ? (c.stageIndex == 0 ? 4u : 12u) : c.type == 2 ? 7u : 5u;
        EXPECT_EQ(seen.size(), tableSize) << "every line of the table comes up";
    }
}

TEST_F(TalkTexts, OtherTypesAreEmptyAndDrawNothing) {
    for (int type : {0, 3, 11, 12, 99}) {
        // An unchanged high state word stands here for "no draw was made".
        const std::uint32_t before = s_rand_high;
        EXPECT_EQ(UtilsImage::getPcTalkString(type), "") << type;
        EXPECT_EQ(s_rand_high, before) << type;
    }
}

TEST_F(TalkTexts, TablesHoldTheirLinesExactly) {
    EXPECT_EQ(tr(STR_AUTO[0]), "Auto를 사용해봐?");
    EXPECT_EQ(tr(STR_AUTO[11]), "Auto기능 아끼다가 제때 배달못한다.ㅋㅋ");
    EXPECT_EQ(tr(STR_AUTO_REP[6]), "이정도 거리는 실력으로...");
    EXPECT_EQ(tr(STR_DEADPOS[4]), "몇번째고! 잘해서 이고비를 넘겨바라.");
    EXPECT_EQ(tr(kAutoOffText), "Auto기능 해제!!");
    EXPECT_EQ(tr(kAutoExplainText),
              std::string("실패한곳 까지 No Touch!.") + '\n' + "터치를 하면 Auto기능이 해제됩니다.!!");
    // Two spaces in a row where the writer put them.
    EXPECT_EQ(UtilsImage::getConcepTalk(5, 0), "고생해서 함정을 설치한 보람이 있어.  헤헤 아이 기분 좋아~");
    EXPECT_EQ(UtilsImage::getConcepTalk(12, 0), "그래? 그럼 빨리 가지고와!  어서!");
    EXPECT_EQ(UtilsImage::getConcepTalk(9, 3), "올때 메롱바!");
    EXPECT_EQ(UtilsImage::getConcepTalk(11, 0), ".......");
}

TEST_F(TalkTexts, ConceptScriptsPlayFromTheirHighestLine) {
    const int lastLines[kConceptScriptCount] = {1, 0, 2, 0, 0, 0, 2, 2, 2, 3, 2, 3, 2};
    for (int script = 0; script < kConceptScriptCount; ++script) {
        SCOPED_TRACE("script " + std::to_string(script));
        const int last = conceptTalkLastLine(script);
        EXPECT_EQ(last, lastLines[script]);
        for (int line = 0; line <= last; ++line) EXPECT_NE(UtilsImage::getConcepTalk(script, line), "");
        // One-line scripts answer every line number; the others only their own.
        const bool single = last == 0;
        for (int line : {last + 1, 7, -1}) {
            EXPECT_EQ(UtilsImage::getConcepTalk(script, line).empty(), !single) << "line " << line;
        }
    }
    // 13 is the first number after the thirteen scripts listed above.
    EXPECT_EQ(UtilsImage::getConcepTalk(13, 0), "");
}

}  // namespace
