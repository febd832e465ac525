#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/platform/FramePacer.h"

namespace {

using engine::FramePacer;

// Present times of a display at `hertz`, each off by up to ±0.6 ms of jitter (a fixed sequence).
class FakeDisplay {
public:
    explicit FakeDisplay(double hertz) : hertz_(hertz) {}
    double now() const { return now_; }
    void nextPresent() {
        ++presents_;
        seed_ = seed_ * 6364136223846793005ull + 1442695040888963407ull;
        const double jitter = (static_cast<double>(seed_ >> 11) / 9007199254740992.0 - 0.5) * 0.0012;
        now_ = 100.0 + stalled_ + presents_ / hertz_ + jitter;
    }
    // A present that comes this much late; the display keeps its beat from there.
    void stall(double seconds) {
        stalled_ += seconds;
        now_ += seconds;
    }

private:
    double hertz_;
    double now_ = 100.0;
    double stalled_ = 0.0;
    std::int64_t presents_ = 0;
    std::uint64_t seed_ = 12345;
};

struct RateCase {
    double hertz;
    int fewestPerPresent;
    int mostPerPresent;
};

void PrintTo(const RateCase& rate, std::ostream* out) {
    *out << rate.hertz << " Hz display";
}

class FramePacerRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(FramePacerRate, RunsSixtyGameFramesPerSecondWithoutDrift) {
    const RateCase& rate = GetParam();
    FakeDisplay display(rate.hertz);
    FramePacer pacer([&display] { return display.now(); });
    constexpr int kPresents = 10000;
    std::vector<double> frameTimes;  // the present time of every game frame run

    for (int i = 0; i < kPresents; ++i) {
        const int due = pacer.framesDue();
        EXPECT_GE(due, rate.fewestPerPresent) << "present " << i;
        EXPECT_LE(due, rate.mostPerPresent) << "present " << i;
        for (int f = 0; f < due; ++f) frameTimes.push_back(display.now());
        // Never more than half a frame away from real time.
        const double ideal = (display.now() - 100.0) * 60.0 + 1.0;
        ASSERT_LE(std::abs(static_cast<double>(pacer.framesRun()) - ideal), 0.5 + 0.0012 * 60.0)
            << "present " << i;
        display.nextPresent();
    }

    // Every whole second of the run holds 60 game frames (one more or less at a second's edge).
    const double seconds = kPresents / rate.hertz;
    for (int s = 0; s + 1 < static_cast<int>(seconds); ++s) {
        int inSecond = 0;
        for (double t : frameTimes) inSecond += (t >= 100.0 + s && t < 101.0 + s) ? 1 : 0;
        EXPECT_NEAR(inSecond, 60, 1) << "second " << s;
    }
    EXPECT_NEAR(static_cast<double>(pacer.framesRun()), (kPresents - 1) / rate.hertz * 60.0 + 1.0, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Displays, FramePacerRate,
                         ::testing::Values(RateCase{50.0, 1, 2}, RateCase{60.0, 1, 1}, RateCase{120.0, 0, 1},
                                           RateCase{144.0, 0, 1}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.hertz)) + "Hz";
                         });

TEST(FramePacer, CatchesUpAFewFramesAfterAStallThenKeepsTheBeat) {
    FakeDisplay display(60.0);
    FramePacer pacer([&display] { return display.now(); });
    for (int i = 0; i < 600; ++i) {
        ASSERT_EQ(pacer.framesDue(), 1);
        display.nextPresent();
    }
    display.stall(0.25);  // fifteen frames' worth lost
    EXPECT_EQ(pacer.framesDue(), FramePacer::kMaxCatchUpFrames);
    const std::int64_t afterStall = pacer.framesRun();
    for (int i = 0; i < 600; ++i) {
        display.nextPresent();
        ASSERT_EQ(pacer.framesDue(), 1) << "present " << i;
    }
    // The time beyond the catch-up is forgotten: no racing, no drift afterwards.
    EXPECT_NEAR(static_cast<double>(pacer.framesRun() - afterStall), 600.0, 1.0);
}

TEST(FramePacer, ResetStartsAfreshWithOneFrame) {
    double now = 5.0;
    FramePacer pacer([&now] { return now; });
    EXPECT_EQ(pacer.framesDue(), 1);
    now += 10.0;  // in the background for ten seconds
    pacer.reset();
    EXPECT_EQ(pacer.framesDue(), 1);
    EXPECT_EQ(pacer.framesDue(), 0);  // the same instant again
    EXPECT_NEAR(pacer.secondsToNextFrame(), 0.5 / 60.0, 1e-9);
}

}  // namespace
