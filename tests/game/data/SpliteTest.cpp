/*
 * Holds splite to the behaviour of the C function strtok: runs of delimiters count as one, empty
 * fields vanish and a zero byte ends the text. Fixed cases and random texts are compared with
 * strtok itself, and further tests cover nested splitting and the offsets that splitePieces
 * reports.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "data/splite.h"

namespace {

// What the C tokenizer gives for the same text and delimiters.
std::vector<std::string> strtokFields(std::string text, const std::string& delimiters) {
    std::vector<std::string> fields;
    // strtok writes zero bytes into its input, which is why the text is taken by value.
    for (char* field = std::strtok(text.data(), delimiters.c_str()); field;
         field = std::strtok(nullptr, delimiters.c_str())) {
        fields.emplace_back(field);
    }
    return fields;
}

using Fields = std::vector<std::string>;

struct SpliteCase {
    std::string text;
    std::string delimiters;
    Fields fields;
};

TEST(Splite, FollowsTheTokenizerRule) {
    const std::vector<SpliteCase> cases = {
        {"1,,0,", ",", {"1", "0"}},
        {"", ",", {}},
        {",,,", ",", {}},
        {"a;b,c", ";", {"a", "b,c"}},
        {";a;;b;", ";", {"a", "b"}},
        {"1,0,0\n\n2,3\n", "\n", {"1,0,0", "2,3"}},
        {"a;b,c", ";,", {"a", "b", "c"}},
        {"no delimiter", ",", {"no delimiter"}},
        {std::string("a,b\0,c", 6), ",", {"a", "b"}},  // a zero byte ends the text, as in C
    };
    for (const SpliteCase& c : cases) {
        EXPECT_EQ(splite(c.text, c.delimiters), c.fields) << "text \"" << c.text << "\"";
        // Runs the table through strtok as well, so a wrong expectation shows up as such.
        EXPECT_EQ(strtokFields(c.text, c.delimiters), c.fields) << "text \"" << c.text << "\"";
    }
}

TEST(Splite, AgreesWithTheTokenizerOnRandomTexts) {
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 generator(20240601);
    // Half of these characters are delimiters in some set below, so leading, trailing and doubled
    // ones come up often.
    const std::string alphabet = "ab1,;\n\r -";
    std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 24);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        for (int n = length(generator); n > 0; --n) text += alphabet[letter(generator)];
        for (const std::string delimiters : {",", ";", "\n", ";,", " \r"}) {
            ASSERT_EQ(splite(text, delimiters), strtokFields(text, delimiters)) << "text \"" << text << "\"";
        }
    }
}

// strtok keeps one hidden position, so an inner split would lose the outer one's place; splite has
// to work at three levels at once.
TEST(Splite, NestedSplitsDoNotDisturbEachOther) {
    const std::string stage = "1,2;3,4\n5;6,7,,8\n";
    Fields records;
    Fields fields;
    for (const std::string& line : splite(stage, "\n")) {
        for (const std::string& record : splite(line, ";")) {
            records.push_back(record);
            for (const std::string& field : splite(record, ",")) fields.push_back(field);
        }
    }
    EXPECT_EQ(records, (Fields{"1,2", "3,4", "5", "6,7,,8"}));
    EXPECT_EQ(fields, (Fields{"1", "2", "3", "4", "5", "6", "7", "8"}));
}

TEST(Splite, PiecesKnowWhereTheyStart) {
    const std::string text = "\n\nab\n\ncd";
    const std::vector<SplitePiece> pieces = splitePieces(text, "\n");
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].text, "ab");
    // Offsets count from the start of the whole text with skipped delimiters included: two line
    // ends precede "ab", and "cd" follows at 2 + 2 + 2 = 6.
    EXPECT_EQ(pieces[0].offset, 2u);
    EXPECT_EQ(pieces[1].text, "cd");
    EXPECT_EQ(pieces[1].offset, 6u);
}

}  // namespace
