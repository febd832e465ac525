#include <gtest/gtest.h>

#include "data/GameGlobals.h"
#include "data/UtilsImage.h"

namespace {

TEST(NumRand, StartsWithTheFixedSequence) {
    s_rand_low = kRandLowStart;
    s_rand_high = kRandHighStart;

    EXPECT_EQ(UtilsImage::numRand(), 1516594773u);
    EXPECT_EQ(s_rand_low, 0xB4CACCA6u);
    EXPECT_EQ(s_rand_high, 1516594773u);  // the high word is the value drawn
    EXPECT_EQ(UtilsImage::numRand(), 888782735u);
    EXPECT_EQ(UtilsImage::numRand(), 3404331604u);  // above 2^31: the result is unsigned
}

}  // namespace
