// The ground strips and the ground bands that stay under the camera of the real run.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "mechanics/RunConstants.h"
#include "mechanics/RunScenery.h"
#include "tests/game/run/effects/EffectsFixture.h"

namespace {

using Strips = std::array<float, 5>;

Strips groundX(const gameRun& run) {
    Strips x;
    for (int i = 0; i < 5; ++i) x[i] = run.view.grounds[i]->getPositionX();
    return x;
}

}  // namespace

struct GroundCase {
    const char* name;
    float courierX;  // world units
    Strips start;
    Strips expected;
};

void PrintTo(const GroundCase& c, std::ostream* out) {
    *out << c.name;
}

class GroundRingTest : public EffectsFixture, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundRingTest, StripLeftOfTheMarginGoesBehindItsPredecessor) {
    const GroundCase& c = GetParam();
    for (int i = 0; i < 5; ++i) run().view.grounds[i]->setPositionX(c.start[i]);
    scrollAt(c.courierX);
    EXPECT_EQ(groundX(run()), c.expected);
}

// With the courier at x 50 the margin is 10·(50 − 20) − 10 = 290.
INSTANTIATE_TEST_SUITE_P(
    Table, GroundRingTest,
    ::testing::Values(
        GroundCase{"StartLayoutStays", 50.0f, {0, 295, 590, 885, 1180}, {0, 295, 590, 885, 1180}},
        GroundCase{"AtTheMarginWraps", 50.0f, {-5, 290, 585, 880, 1175}, {1470, 290, 585, 880, 1175}},
        // strip 1 follows where strip 0 was before this call, not where it went
        GroundCase{
            "TwoInOneCallUseOldPositions", 50.0f, {-400, -10, 585, 880, 1175}, {1470, -105, 585, 880, 1175}},
        GroundCase{"NothingBeforeTheCameraFollows",
                   19.9f,
                   {-900, 290, 585, 880, 1175},
                   {-900, 290, 585, 880, 1175}}),
    [](const ::testing::TestParamInfo<GroundCase>& info) { return std::string(info.param.name); });

using GroundBandTest = EffectsFixture;

TEST_F(GroundBandTest, BandsStayUnderTheScreenCentre) {
    scrollAt(50.0f);
    for (int tag : {run::kTagGroundFill, run::kTagGroundEdge}) {
        engine::Node* band = run().view.gameLayer->getChildByTag(tag);
        ASSERT_NE(band, nullptr) << tag;
        EXPECT_EQ(band->getPositionX(), 780.0f) << tag;
    }
}

// As a player sees it: in every frame of a long real run the five strips lie edge to edge and span
// the whole screen under the camera, and the bands stay centred on it.
TEST_F(GroundBandTest, StripsAndBandsCoverTheScreenWhileRunning) {
    ASSERT_NO_FATAL_FAILURE(startRunning());
    for (int frame = 0; frame < 3000; ++frame) {
        game.stepFrames(1);
        Strips x = groundX(run());
        std::sort(x.begin(), x.end());
        const float screenLeft = -run().view.gameLayer->getPositionX();
        ASSERT_LE(x[0], screenLeft) << "frame " << frame;
        ASSERT_GE(x[4] + RunScenery::kGroundPitch, screenLeft + 960.0f) << "frame " << frame;
        for (int i = 1; i < 5; ++i) ASSERT_EQ(x[i] - x[i - 1], RunScenery::kGroundPitch) << "frame " << frame;
        if (run().courier.pcPos.x >= RunScenery::kScrollStartX) {
            ASSERT_EQ(run().view.gameLayer->getChildByTag(run::kTagGroundFill)->getPositionX(),
                      screenLeft + 480.0f)
                << "frame " << frame;
        }
    }
}
