// The program's own float sine and cosine (engine/base/PortableTrig.cpp), which stand in for the C
// library's so the desktop and the browser turn Box2D's bodies alike.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

std::int32_t orderedBits(float value) {
    std::int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits < 0 ? std::numeric_limits<std::int32_t>::min() - bits : bits;
}

// How many floats lie between the two (0: the same float).
std::int64_t floatsApart(float a, float b) {
    return std::llabs(static_cast<std::int64_t>(orderedBits(a)) - orderedBits(b));
}

TEST(PortableTrigTest, WithinOneFloatOfTheTrueValueOverTheAnglesOfARun) {
    // Every 1/1000 radian over ±40 turns, plus a few steps of the least float around each quarter turn.
    for (int step = -250000; step <= 250000; ++step) {
        const float angle = static_cast<float>(step) / 1000.0f;
        EXPECT_LE(floatsApart(sinf(angle), static_cast<float>(std::sin(static_cast<double>(angle)))), 1)
            << angle;
        EXPECT_LE(floatsApart(cosf(angle), static_cast<float>(std::cos(static_cast<double>(angle)))), 1)
            << angle;
    }
    for (int quarter = -8; quarter <= 8; ++quarter) {
        float angle = static_cast<float>(quarter * M_PI / 2);
        for (int i = 0; i < 4; ++i, angle = std::nextafter(angle, INFINITY)) {
            EXPECT_NEAR(sinf(angle), std::sin(static_cast<double>(angle)), 1e-7) << angle;
            EXPECT_NEAR(cosf(angle), std::cos(static_cast<double>(angle)), 1e-7) << angle;
        }
    }
}

TEST(PortableTrigTest, SineAndCosineTogetherAreTheSameAsApart) {
    for (float angle : {0.0f, 0.3f, -1.7f, 3.14159f, 100.25f, -12345.6f}) {
        float sine = 2;
        float cosine = 2;
        sincosf(angle, &sine, &cosine);
        EXPECT_EQ(sine, sinf(angle));
        EXPECT_EQ(cosine, cosf(angle));
    }
}

TEST(PortableTrigTest, EdgesAreThoseOfTheCLibrary) {
    EXPECT_EQ(sinf(0.0f), 0.0f);
    EXPECT_TRUE(std::signbit(sinf(-0.0f)));
    EXPECT_EQ(cosf(0.0f), 1.0f);
    EXPECT_TRUE(std::isnan(sinf(NAN)));
    EXPECT_TRUE(std::isnan(cosf(INFINITY)));
    EXPECT_TRUE(std::isnan(sinf(-INFINITY)));
    const float huge = 3.0e38f;
    EXPECT_LE(std::fabs(sinf(huge)), 1.0f);
    EXPECT_LE(std::fabs(cosf(-huge)), 1.0f);
}

}  // namespace
