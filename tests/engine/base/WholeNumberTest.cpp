/*
 * Feeds a table of texts and bounds to parseWholeNumber and expects either the value or no value
 * at all.
 */
#include "engine/base/WholeNumber.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string_view>

// What the command lines, the tools and the run's popup answers all read as a whole number.
TEST(WholeNumber, OnlyTheWholeTextOfDigitsInRangeIsANumber) {
    struct Case {
        std::string_view text;
        long min, max;
        std::optional<long> expected;
    };
    // Both bounds belong to the range: 20 passes in 1 to 20, 21 does not. Leading zeros are fine,
    // "007" being 7. The last text is too big even for a 64-bit long, so overflow must also give
    // no value.
    const Case cases[] = {
        {"7", 1, 20, 7},
        {"20", 1, 20, 20},
        {"007", 1, 20, 7},
        {"-202", LONG_MIN, LONG_MAX, -202},
        {"21", 1, 20, std::nullopt},
        {"0", 1, 20, std::nullopt},
        {"", 1, 20, std::nullopt},
        {" 5", 1, 20, std::nullopt},
        {"5 ", 1, 20, std::nullopt},
        {"+5", 1, 20, std::nullopt},
        {"5x", 1, 20, std::nullopt},
        {"2.5", 1, 20, std::nullopt},
        {"99999999999999999999", 0, LONG_MAX, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(engine::parseWholeNumber(c.text, c.min, c.max), c.expected);
    }
}
