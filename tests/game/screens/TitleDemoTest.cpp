// The title demo run: where its first group stands, the random series it lays, the gear groups' link
// numbers, obstacles that never stop the courier, and the world shift over a long run.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "data/GameGlobals.h"
#include "data/UtilsImage.h"
#include "data/objBox.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "screens/jumpScene.h"
#include "screens/titleLay.h"
#include "support/GameHarness.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

class TitleDemo : public ScreenFixture {
protected:
    // These demos are created without the title screen, which otherwise loads both sheets, so the
    // fixture loads them itself.
    void SetUp() override {
        ScreenFixture::SetUp();
        ASSERT_TRUE(UtilsImage::loadImageByPlist("pc"));
        ASSERT_TRUE(UtilsImage::loadImageByPlist("back"));
    }
    // A demo of its own, outside any scene: its frames are update() calls and no action runs.
    titleLay& newDemo() {
        // demo_ keeps the demo alive and lets go of the previous one here, so a reference from an
        // earlier call must not be used after this.
        demo_ = titleLay::create();
        return *demo_;
    }

private:
    engine::RefPtr<titleLay> demo_;
};

objBox* recordAt(engine::Array* list, std::size_t index) {
    return static_cast<objBox*>(list->objectAtIndex(index));
}

// The kind of group the generator laid first, told by what it built.
std::string firstGroup(const titleLay& demo) {
    // Gears and kickable boxes both land in kickObjs, so that list is looked at first and the type
    // of its first record tells them apart. The other three kinds leave it empty: spikes have type
    // 2 in boxes, and a slide box differs from a plain box by the slide area laid with it.
    if (!demo.kickObjs->empty()) {
        return recordAt(demo.kickObjs.get(), 0)->type == 42 ? "gear" : "kickable boxes";
    }
    const objBox* first = recordAt(demo.boxes.get(), 0);
    if (first->type == 2) return "spikes";
    return demo.slideAreas.empty() ? "box" : "slide box";
}

float firstObstacleX(const titleLay& demo) {
    return demo.kickObjs->empty() ? recordAt(demo.boxes.get(), 0)->x : recordAt(demo.kickObjs.get(), 0)->x;
}

// The x of every obstacle after `groups` more groups, in the order the demo keeps them.
std::vector<float> laidSeries(titleLay& demo, int groups) {
    std::vector<float> xs;
    for (int group = 0; group < groups; ++group) {
        demo.bottomNextX += 80.0f;
        demo.makeBoxes();
    }
    for (engine::Ref* item : *demo.boxes) xs.push_back(static_cast<objBox*>(item)->x);
    for (engine::Ref* item : *demo.kickObjs) xs.push_back(static_cast<objBox*>(item)->x);
    return xs;
}

// Keeps what a child process wrote to its error output (a death test's matcher that always agrees).
class KeptOutput : public ::testing::MatcherInterface<const std::string&> {
public:
    explicit KeptOutput(std::string& kept) : kept_(kept) {}
    bool MatchAndExplain(const std::string& output, ::testing::MatchResultListener*) const override {
        kept_ = output;
        return true;
    }
    void DescribeTo(std::ostream* os) const override { *os << "any output (kept)"; }

private:
    std::string& kept_;
};

bool touchesSpikes(const titleLay& demo) {
    for (b2ContactEdge* edge = demo.courier.pcBox->body->GetContactList(); edge; edge = edge->next) {
        if (!edge->contact->IsTouching()) continue;
        auto* other = reinterpret_cast<objBox*>(edge->other->GetFixtureList()->GetUserData().pointer);
        if (other->type == 2) return true;
    }
    return false;
}

TEST_F(TitleDemo, FirstGroupStandsJustBeyondTheRightEdge) {
    // Where the first obstacle of each kind of group stands: 96 or 106 units ahead of the courier at 20.
    const std::vector<std::pair<std::string, float>> expected = {{"spikes", 126.0f},
                                                                 {"kickable boxes", 116.0f},
                                                                 {"box", 126.0f},
                                                                 {"gear", 116.0f},
                                                                 {"slide box", 126.0f}};
    std::set<std::string> seen;
    for (std::uint32_t seed = 1; seen.size() < expected.size() && seed < 200; ++seed) {
        s_rand_low = kRandLowStart + seed;
        s_rand_high = kRandHighStart;
        titleLay& demo = newDemo();
        const std::string group = firstGroup(demo);
        SCOPED_TRACE(group);
        const auto row =
            std::find_if(expected.begin(), expected.end(), [&](const auto& e) { return e.first == group; });
        ASSERT_NE(row, expected.end());
        EXPECT_FLOAT_EQ(firstObstacleX(demo), row->second);
        EXPECT_FLOAT_EQ(demo.bottomNextX, 96.0f);
        EXPECT_FLOAT_EQ(demo.courier.pcPos.x, 20.0f);
        if (group == "gear") {
            EXPECT_EQ(recordAt(demo.kickObjs.get(), 0)->param, 101);
            EXPECT_EQ(demo.linkNumber, 102);
        }
        seen.insert(group);
    }
    EXPECT_EQ(seen.size(), expected.size()) << "not every kind of group came first";
}

TEST_F(TitleDemo, EveryLaunchLaysTheSameSeries) {
    auto series = [this] {
        s_rand_low = kRandLowStart;
        s_rand_high = kRandHighStart;
        return laidSeries(newDemo(), 12);
    };
    const std::vector<float> first = series();
    EXPECT_GT(first.size(), 12u);
    EXPECT_EQ(series(), first);
}

// Two launches of the game, each a fresh process whose random state is as the game starts it (the test
// sets none): the title screen's demo lays the same obstacles in both.
// (Not the fixture: it seeds the series for the other cases.)
TEST(TitleDemoLaunch, TwoFreshLaunchesLayTheSameSeriesUnseededByTheTest) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // the child starts the program afresh, not a fork
    auto launch = [] {
        std::string output;
        EXPECT_EXIT(
            {
                support::GameHarness game;
                if (!UtilsImage::loadImageByPlist("pc") || !UtilsImage::loadImageByPlist("back"))
                    std::_Exit(1);
                const engine::RefPtr<titleLay> demo = titleLay::create();
                std::string line = "series:";
                for (float x : laidSeries(*demo, 12)) line += " " + std::to_string(x);
                std::fprintf(stderr, "%s\n", line.c_str());
                std::fflush(stderr);
                std::_Exit(0);  // no exit-time checks in the child: its answer is the line
            },
            ::testing::ExitedWithCode(0), ::testing::MakeMatcher(new KeptOutput(output)));
        const std::size_t at = output.find("series:");
        return at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at) - at);
    };
    // Both launches before any check: each child runs this body up to its own launch.
    const std::string first = launch();
    const std::string second = launch();
    ASSERT_GT(std::count(first.begin(), first.end(), ' '), 12) << first;
    EXPECT_EQ(second, first);
}

TEST_F(TitleDemo, GearGroupsUseLinkNumbers101To130ThenWrap) {
    titleLay& demo = newDemo();
    const int first = demo.linkNumber;  // the first group may have been a gear group
    std::vector<int> links;
    for (int i = 0; i < 31; ++i) {
        demo.createUpGearAndBox();
        // Each call appends two records to kickObjs, the gear and then its linked box, so the new
        // pair is always the last two.
        const std::size_t n = demo.kickObjs->count();
        const objBox* gear = recordAt(demo.kickObjs.get(), n - 2);
        const objBox* linked = recordAt(demo.kickObjs.get(), n - 1);
        ASSERT_EQ(gear->type, 42);
        ASSERT_EQ(linked->type, 41);
        EXPECT_EQ(linked->param, gear->param);
        links.push_back(gear->param);
    }
    std::vector<int> expected;
    // The numbers run in a ring of 30 from wherever the demo's own first group left the counter.
    // Starting at 102, i = 28 gives 130, i = 29 wraps to 101 and i = 30 is 102 again. With 31
    // groups the wrap is reached from any start.
    for (int i = 0; i < 31; ++i) expected.push_back(101 + (first - 101 + i) % 30);
    EXPECT_EQ(links, expected);
}

TEST_F(TitleDemo, AKickedGearRaisesItsLinkedBoxBy50Pixels) {
    // The box is raised by an action, and actions only run for nodes in a running scene, so this
    // test takes the title's own demo and not newDemo().
    startTitle();
    jumpScene* title = screen<jumpScene>();
    title->popupOpen = true;  // the demo stands still; actions go on
    titleLay& demo = *title->demoLayer;
    demo.createUpGearAndBox();
    const std::size_t n = demo.kickObjs->count();
    objBox* gear = recordAt(demo.kickObjs.get(), n - 2);
    objBox* linked = recordAt(demo.kickObjs.get(), n - 1);
    const float spriteY = linked->sprite->getPositionY();
    demo.kickedKBOX2(gear);
    frames(10);
    EXPECT_FLOAT_EQ(linked->sprite->getPositionY(), spriteY + 50.0f);
    // Sprites are placed in pixels upwards from the bottom, records in units of 10 pixels
    // downwards from the top of a 640 pixel screen. A sprite at 120 means y = 52; raised by 50 to
    // 170 it means y = 47, so the record has to follow the sprite.
    EXPECT_FLOAT_EQ(linked->y, (640.0f - (spriteY + 50.0f)) / 10.0f);
}

TEST_F(TitleDemo, SpikesAndBoxesNeverStopTheCourier) {
    titleLay& demo = newDemo();
    const float x = demo.courier.pcPos.x;
    demo.createBotSting(x + 5.0f, 52.0f, 4.0f, 4.0f);
    demo.createBoxObj(-1, x + 25.0f, 51.6f, 14.4f, 14.4f, 0, 0);
    float expectedX = demo.courier.pcBox->x;
    for (int frame = 0; frame < 60; ++frame) {
        demo.update(1.0f / 60.0f);
        expectedX += 0.9f;
        ASSERT_FLOAT_EQ(demo.courier.pcBox->x, expectedX) << "frame " << frame;
        ASSERT_LT(demo.courier.pcPos.y, 56.0f) << "the courier fell through the ground";
    }
    EXPECT_GT(demo.courier.pcBox->x, x + 25.0f + 7.2f) << "he ran past the box";
}

TEST_F(TitleDemo, AJumpAreaReachedInTheAirIsJumpedOnceHeStandsAgain) {
    titleLay& demo = newDemo();
    demo.jumpAreas.clear();
    demo.nextJumpArea = 0.0f;
    demo.update(1.0f / 60.0f);  // he stands
    demo.jumpAreas.push_back(demo.courier.pcPos.x + 1.0f);
    demo.update(1.0f / 60.0f);
    ASSERT_TRUE(demo.courier.isJump);
    ASSERT_EQ(demo.courier.jumpFrame, 1);

    const float area = demo.courier.pcPos.x + 10.0f;
    demo.jumpAreas.push_back(area);
    // The area comes due in the air; the second jump starts in the frame of the landing.
    int previousFrame = demo.courier.jumpFrame;
    bool dueInTheAir = false;
    for (int frame = 0; frame < 100 && demo.courier.jumpFrame >= previousFrame; ++frame) {
        previousFrame = demo.courier.jumpFrame;
        demo.update(1.0f / 60.0f);
        dueInTheAir = dueInTheAir || (demo.isJumpDue && demo.courier.isJump);
    }
    EXPECT_TRUE(dueInTheAir);
    EXPECT_TRUE(demo.courier.isJump);
    EXPECT_EQ(demo.courier.jumpFrame, 1) << "a second jump began";
    EXPECT_GE(previousFrame, 24) << "right after the first one's arc";
    EXPECT_FALSE(demo.isJumpDue);
    EXPECT_GT(demo.courier.pcPos.x, area + 2.0f) << "the area lay under the first jump";
}

// The standing check right after the frame's first world step, with the courier on the ground.
TEST_F(TitleDemo, ASpikeContactOnlyMakesTheFrameAFrameInTheAir) {
    titleLay& demo = newDemo();
    const float spikesX = demo.courier.pcPos.x + 10.0f;
    demo.createBotSting(spikesX, 52.0f, 4.0f, 4.0f);
    struct Case {
        float courierX;
        bool onSpikes;
    };
    for (const Case& c : {Case{spikesX, true}, Case{spikesX + 20.0f, false}}) {
        SCOPED_TRACE(c.courierX);
        demo.courier.pcBox->body->SetTransform(b2Vec2(c.courierX, 51.235f), 0.0f);
        demo.courier.pcBox->body->SetLinearVelocity(b2Vec2(0.0f, 40.0f));
        demo.courier.isJump = true;
        demo.courier.jumpGrace = 0;
        demo.courier.isAir = 1;
        demo.world->Step(0.017f, 8, 2);
        ASSERT_EQ(touchesSpikes(demo), c.onSpikes);
        demo.checkStanding();
        EXPECT_EQ(demo.courier.isAir, c.onSpikes ? 1 : 0);
        EXPECT_EQ(demo.courier.isJump, c.onSpikes) << "the landing ends the jump only off the spikes";
    }
}

// 200,000 frames (about 55 minutes of title screen) headless, without drawing.
TEST_F(TitleDemo, WorldShiftKeepsEveryPositionBelow2100OverALongRun) {
    constexpr int kFrames = 200000;
    constexpr float kLimit = 2100.0f;
    startTitle();
    titleLay& demo = *screen<jumpScene>()->demoLayer;
    int shifts = 0;
    int jumps = 0;
    int slides = 0;
    float lastX = demo.courier.pcPos.x;
    bool wasJumping = false;
    bool wasSliding = false;
    std::size_t maxNodes = 0;
    int maxBodies = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        frames(1);
        if (demo.courier.pcPos.x < lastX) ++shifts;
        lastX = demo.courier.pcPos.x;
        jumps += demo.courier.isJump && !wasJumping ? 1 : 0;
        slides += demo.courier.isSlide && !wasSliding ? 1 : 0;
        wasJumping = demo.courier.isJump;
        wasSliding = demo.courier.isSlide;
        ASSERT_LT(demo.courier.pcPos.x, kLimit) << "frame " << frame;
        ASSERT_GT(demo.courier.pcPos.y, 30.0f) << "frame " << frame;
        ASSERT_LT(demo.courier.pcPos.y, 56.0f) << "frame " << frame;
        for (engine::Array* list : {demo.boxes.get(), demo.kickObjs.get()}) {
            for (engine::Ref* item : *list)
                ASSERT_LT(static_cast<objBox*>(item)->x, kLimit) << "frame " << frame;
        }
        maxNodes = std::max(maxNodes, demo.courier.pcBatch->getChildrenCount());
        maxBodies = std::max(maxBodies, demo.world->GetBodyCount());
    }
    // 0.9 units a frame, 1500 units a shift, less the stretches of open ground waited for.
    const int runUnits = kFrames * 9 / 10;
    EXPECT_LE(shifts, runUnits / 1500);
    EXPECT_GE(shifts, runUnits / 1500 - 10);
    EXPECT_GT(jumps, 100);
    EXPECT_GT(slides, 50);
    EXPECT_LT(maxNodes, 150u);
    EXPECT_LT(maxBodies, 30);
}

}  // namespace
