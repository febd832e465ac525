// The background rings of the real run: their layout, the wrap table and long scrolling.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "mechanics/RunScenery.h"
#include "tests/game/run/effects/EffectsFixture.h"

namespace {

using Ring = std::array<float, 4>;

float frameWidth(const std::string& name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(name);
    return frame ? frame->getOriginalSize().width : -1.0f;
}

Ring ringX(const RunScenery::PictureRing& ring) {
    Ring x;
    for (int i = 0; i < 4; ++i) x[i] = ring[i]->getPositionX();
    return x;
}

void setRingX(RunScenery::PictureRing& ring, const Ring& x) {
    for (int i = 0; i < 4; ++i) ring[i]->setPositionX(x[i]);
}

using SceneryTest = EffectsFixture;

}  // namespace

// The wrap rule counts on these widths; the built sheets must have exactly them.
TEST_F(SceneryTest, BuiltPicturesHaveTheWidthsTheWrapRuleCounts) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(frameWidth("img_bg1_" + std::to_string(i) + ".png"), RunScenery::kFarWidths[i])
            << "far " << i;
        EXPECT_EQ(frameWidth("img_bg0_" + std::to_string(i) + ".png"), RunScenery::kNearWidths[i])
            << "near " << i;
    }
    EXPECT_EQ(frameWidth("img_ground1_6.png"), RunScenery::kGroundPitch);
}

TEST_F(SceneryTest, BackgroundIsLaidOutInTheBackBatchInDrawOrder) {
    struct Expected {
        const char* frame;
        float x, y;
    };
    const Expected layout[] = {
        {"img_bg3_0.png", 0, 99},     {"img_bg2_0.png", 0, 99},    {"img_bg1_0.png", 136, 0},
        {"img_bg1_1.png", 705, 0},    {"img_bg1_2.png", 1543, 0},  {"img_bg1_3.png", 2268, 0},
        {"img_bg0_0.png", 17, 100},   {"img_bg0_1.png", 625, 100}, {"img_bg0_2.png", 1256, 100},
        {"img_bg0_3.png", 1764, 100},
    };
    const std::vector<engine::Node*>& children = run().view.backBatch->getChildren();
    ASSERT_EQ(children.size(), std::size(layout));
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (std::size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(layout[i].frame);
        auto* sprite = static_cast<engine::Sprite*>(children[i]);
        EXPECT_TRUE(sprite->isFrameDisplayed(cache->spriteFrameByName(layout[i].frame)));
        EXPECT_EQ(sprite->getPosition(), engine::Vec2(layout[i].x, layout[i].y));
        EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0, 0));
        EXPECT_EQ(sprite->getZOrder(), 0);
    }
    auto* sky = static_cast<engine::Sprite*>(children[0]);
    EXPECT_EQ(sky->getScaleX(), 33.2f);
    EXPECT_EQ(sky->getScaleY(), 3.0f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(run().view.backFar[i], children[2 + i]);
        EXPECT_EQ(run().view.backNear[i], children[6 + i]);
    }
}

// Positions are those after this frame's move (x′); the sprites are set one step further right.
struct WrapCase {
    const char* name;
    bool far;
    Ring moved;
    Ring expected;
};

void PrintTo(const WrapCase& c, std::ostream* out) {
    *out << c.name;
}

class BackgroundWrapTest : public SceneryTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(BackgroundWrapTest, PictureGoesBehindItsPredecessor) {
    const WrapCase& c = GetParam();
    RunScenery::PictureRing& ring = c.far ? run().view.backFar : run().view.backNear;
    const float step = c.far ? 1.0f : 3.0f;
    Ring start;
    for (int i = 0; i < 4; ++i) start[i] = c.moved[i] + step;
    setRingX(ring, start);
    scrollAt(50.0f);
    EXPECT_EQ(ringX(ring), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BackgroundWrapTest,
    ::testing::Values(
        WrapCase{"FarAtMinus848Stays", true, {-848, 1000, 2000, 3000}, {-848, 1000, 2000, 3000}},
        WrapCase{"Far0", true, {-850, 1000, 2000, 3000}, {3327, 1000, 2000, 3000}},
        WrapCase{"Far1", true, {0, -888, 2000, 3000}, {0, 570, 2000, 3000}},
        WrapCase{"Far2", true, {3000, 1000, -854, 4000}, {3000, 1000, 1839, 4000}},
        WrapCase{"Far3", true, {3000, 4000, 1000, -416}, {3000, 4000, 1000, 1726}},
        // far 0 joins far 3 where far 3 was moved to, not where far 3 wrapped to in the same frame
        WrapCase{"Far0AndFar3InOneFrame", true, {-849, 2000, 1000, -416}, {-89, 2000, 1000, 1726}},
        WrapCase{"NearAtMinus551Stays", false, {-551, 1000, 2000, 3000}, {-551, 1000, 2000, 3000}},
        WrapCase{"Near0", false, {-552, 1000, 2000, 3000}, {3518, 1000, 2000, 3000}},
        WrapCase{"Near1", false, {0, -573, 2000, 3000}, {0, 607, 2000, 3000}},
        WrapCase{"Near2", false, {3000, 1000, -451, 4000}, {3000, 1000, 1628, 4000}},
        WrapCase{"Near3", false, {3000, 4000, 1000, -483}, {3000, 4000, 1000, 1506}},
        WrapCase{"Near1AndNear2InOneFrame", false, {3000, -573, -451, 4000}, {3000, 3607, 55, 4000}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// Long scrolling as a player sees it: once the far ring's first picture has reached the left edge the
// far ring covers the whole screen in every frame, and the near ring never opens a wider gap than its
// start layout has.
TEST_F(SceneryTest, RingsStaySeamlessOverLongScrolling) {
    constexpr float kScreenWidth = 960.0f;
    constexpr float kWidestNearGap = 59.0f;  // between near 1 and near 2 at the start
    for (int frame = 1; frame <= 20000; ++frame) {
        scrollAt(50.0f);
        const Ring far = ringX(run().view.backFar);
        const Ring near = ringX(run().view.backNear);
        if (frame >= 136) {
            float coveredTo = 0.0f;  // the far pictures, left to right, must reach across the screen
            std::array<int, 4> order = {0, 1, 2, 3};
            std::sort(order.begin(), order.end(), [&](int a, int b) { return far[a] < far[b]; });
            for (int i : order) {
                ASSERT_LE(far[i], coveredTo) << "a hole in the far ring at frame " << frame;
                coveredTo = std::max(coveredTo, far[i] + RunScenery::kFarWidths[i]);
            }
            ASSERT_GE(coveredTo, kScreenWidth) << "frame " << frame;
        }
        std::array<int, 4> order = {0, 1, 2, 3};
        std::sort(order.begin(), order.end(), [&](int a, int b) { return near[a] < near[b]; });
        for (int k = 1; k < 4; ++k) {
            const int left = order[k - 1];
            const float gap = near[order[k]] - (near[left] + RunScenery::kNearWidths[left]);
            ASSERT_LE(gap, kWidestNearGap) << "frame " << frame;
        }
        ASSERT_GE(near[order[0]] + RunScenery::kNearWidths[order[0]], 0.0f) << "frame " << frame;
    }
}

// In the real run the far ring drifts 1 px and the near ring 3 px in every frame the courier is past
// x 20, and not at all before.
TEST_F(SceneryTest, RunningScrollsOneAndThreePixelsPerFrame) {
    const Ring far = ringX(run().view.backFar);
    const Ring near = ringX(run().view.backNear);
    ASSERT_NO_FATAL_FAILURE(startRunning());
    int scrolledFrames = 0;
    for (int frame = 0; frame < 150; ++frame) {
        game.stepFrames(1);
        if (run().courier.pcPos.x >= 20.0f) ++scrolledFrames;
        const Ring farNow = ringX(run().view.backFar);
        const Ring nearNow = ringX(run().view.backNear);
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(farNow[i], far[i] - scrolledFrames) << "far " << i << " frame " << frame;
            ASSERT_EQ(nearNow[i], near[i] - 3 * scrolledFrames) << "near " << i << " frame " << frame;
        }
    }
    EXPECT_GT(scrolledFrames, 100);
}
