/*
 * Checks the grid that qrGridOf makes from a text: its size, its module count and the finder
 * patterns in three corners. A long link is tested in detail, then a short and a long text are
 * compared by size, and a text too long for any code must give no grid.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/QrCode.h"

namespace {

constexpr int kFinderSize = 7;
constexpr int kLargestSize = 177;  // version 40

// A finder pattern at (left, top): a dark ring, a light ring and a dark 3 × 3 centre.
bool hasFinderAt(const QrGrid& grid, int left, int top) {
    for (int row = 0; row < kFinderSize; ++row) {
        for (int column = 0; column < kFinderSize; ++column) {
            // Distance to the nearest edge: 0 is the outer ring, 1 the light one, 2 and 3 the
            // centre. Row 3, column 5 gives min(3, 1) = 1, so light.
            const int ring =
                std::min(std::min(row, column), std::min(kFinderSize - 1 - row, kFinderSize - 1 - column));
            const bool dark = ring != 1;
            if (grid.isDark(left + column, top + row) != dark) return false;
        }
    }
    return true;
}

TEST(QrCodeTest, ALinkBecomesACodeWithItsThreeFinderPatterns) {
    const std::string link = "https://example.org/play/#stage=" + std::string(1400, 'x');
    const std::optional<QrGrid> grid = qrGridOf(link);
    ASSERT_TRUE(grid);
    EXPECT_EQ((grid->size - 17) % 4, 0) << grid->size;  // 17 + 4 × version
    EXPECT_LE(grid->size, kLargestSize);
    EXPECT_EQ(grid->dark.size(), static_cast<std::size_t>(grid->size * grid->size));
    EXPECT_TRUE(hasFinderAt(*grid, 0, 0));
    EXPECT_TRUE(hasFinderAt(*grid, grid->size - kFinderSize, 0));
    EXPECT_TRUE(hasFinderAt(*grid, 0, grid->size - kFinderSize));
    // The fourth corner has no finder, which also shows that the helper can fail.
    EXPECT_FALSE(hasFinderAt(*grid, grid->size - kFinderSize, grid->size - kFinderSize));
}

TEST(QrCodeTest, ALongerTextTakesMoreModulesAndTooLongATextNone) {
    const std::optional<QrGrid> small = qrGridOf("#stage=abc");
    const std::optional<QrGrid> large = qrGridOf(std::string(2000, 'x'));
    ASSERT_TRUE(small && large);
    EXPECT_LT(small->size, large->size);
    EXPECT_FALSE(qrGridOf(std::string(3000, 'x')));
}

}  // namespace
