/*
 * Runs actions on nodes in a headless engine and checks them against frames of 1/60 s. A test
 * starts actions with runAction, moves time on only through stepFrames, then reads the node's
 * state or what a callback in the sequence noted. The rule behind the expected numbers is that an
 * action takes its first step in the frame after it was started, so one lasting n frames ends on
 * the nth step. The animation tests run on a node that records the frames it is given.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/Blink.h"
#include "engine/action/CallFunc.h"
#include "engine/scene/CallFuncN.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseElasticOut.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/FadeTo.h"
#include "engine/action/JumpBy.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Repeat.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/RefPtr.h"
#include "engine/base/String.h"
#include "engine/platform/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessEngine.h"

namespace {

using namespace engine;
using support::HeadlessEngine;

// A node in a running scene, and the frame numbers at which things happened.
class ActionTest : public ::testing::Test {
protected:
    // The node already hangs from the running scene when a test body starts. Both pointers are
    // plain, and the fixture never releases them.
    ActionTest() {
        scene_ = Scene::create();
        engine_.runScene(scene_);
        node_ = Node::create();
        scene_->addChild(node_);
    }
    // The tests compare these counts only as differences, so the value the count starts from does
    // not matter.
    std::int64_t frame() const { return engine_.director().getFrameCount(); }
    // A call-back that notes the frame it ran in.
    CallFunc* noteFrame(std::vector<std::int64_t>& frames) {
        // The vector is captured by reference, so it must outlive the action; the tests keep it as
        // a local and do no more stepping once it is gone.
        return CallFunc::create([this, &frames] { frames.push_back(frame()); });
    }

    HeadlessEngine engine_{HeadlessEngine::Drawing::None};
    Scene* scene_;
    Node* node_;
};

// Holds a factory instead of an action because the cases are built when the tests are registered,
// before a fixture and its engine exist.
struct TimingCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    int framesToFinish;  // at dt = 1/60
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TimingCase; a failure then prints the case's name.
void PrintTo(const TimingCase& c, std::ostream* out) {
    *out << c.name;
}

class ActionTiming : public ActionTest, public ::testing::WithParamInterface<TimingCase> {};

// An action started in frame k takes its first step in frame k + 1 and finishes in frame k + n.
TEST_P(ActionTiming, EndsOnTheFrameItsDurationNames) {
    // A few frames pass first, so that the action starts in the middle of a run and not at its
    // very beginning.
    engine_.stepFrames(3);
    const std::int64_t started = frame();
    std::vector<std::int64_t> ends;
    // The callback follows the action in the sequence and runs in the very frame the action ends,
    // so the noted frame is the action's own last one.
    node_->runAction(Sequence::create({GetParam().make(), noteFrame(ends)}));
    // The five spare frames let a late or repeated callback show up in the size check below.
    engine_.stepFrames(GetParam().framesToFinish + 5);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0] - started, GetParam().framesToFinish);
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Durations, ActionTiming,
    ::testing::Values(
        TimingCase{"Sequence04",
                   [] {
                       // The second delay starts where the first ends, with no frame lost between
                       // them: 12 + 12 = 24.
                       return Sequence::create({DelayTime::create(0.2f), DelayTime::create(0.2f)});
                   },
                   24},
        TimingCase{"MoveTo05", [] { return MoveTo::create(0.5f, Vec2(10, 10)); }, 30},
        TimingCase{"Delay015", [] { return DelayTime::create(0.15f); }, 9},
        TimingCase{"Jump07", [] { return JumpBy::create(0.7f, Vec2(800, 0), 500, 1); }, 42},
        TimingCase{"Repeat3x01", [] { return Repeat::create(DelayTime::create(0.1f), 3); }, 18},
        TimingCase{"SpawnLongest",
                   [] {
                       return Spawn::create({DelayTime::create(0.1f), RotateBy::create(0.3f, 90)});
                   },
                   18},
        TimingCase{"Blink266", [] { return Blink::create(2.66f, 10); }, 160},
        TimingCase{"Elastic015",
                   [] { return EaseElasticOut::create(MoveBy::create(0.15f, Vec2(0, -50)), 0.5f); }, 9},
        TimingCase{"InstantOnly", [] { return CallFunc::create([] {}); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionTest, CallbacksFireInOrderWithinAFrameAndAcrossNodes) {
    std::vector<std::string> calls;
    Node* other = Node::create();
    scene_->addChild(other);
    auto note = [&calls](const char* what) {
        return CallFunc::create([&calls, what] { calls.push_back(what); });
    };
    // 0.1 s is 6 frames, so a1, a2 and b1 all fall in frame 6. The instant callbacks of one
    // sequence share a frame, and node_ comes before the other node because its actions were
    // started first.
    node_->runAction(Sequence::create({DelayTime::create(0.1f), note("a1"), note("a2")}));
    other->runAction(Sequence::create({DelayTime::create(0.1f), note("b1")}));
    node_->runAction(note("c"));  // started last, steps last within a frame

    engine_.stepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"c"}));
    // With the single step above this makes six frames, the one in which both delays end.
    engine_.stepFrames(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "a1", "a2", "b1"}));
}

TEST_F(ActionTest, ActionStartedDuringAStepWaitsForTheNextFrame) {
    std::vector<std::int64_t> steps;
    // The inner action is started while the outer one is being stepped. It must not run in that
    // same frame, and the third frame stepped shows that neither callback runs again.
    node_->runAction(CallFuncN::create([this, &steps](Node* self) {
        steps.push_back(frame());
        self->runAction(noteFrame(steps));
    }));
    engine_.stepFrames(3);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1], steps[0] + 1);
}

TEST_F(ActionTest, StoppingTheNodeInsideASequenceEndsItThere) {
    bool laterPartRan = false;
    // Both callbacks are instant and would run in one frame, so the sequence has to notice the
    // stop between its parts, not just at the next frame.
    node_->runAction(Sequence::create({CallFuncN::create([](Node* self) { self->stopAllActions(); }),
                                       CallFunc::create([&] { laterPartRan = true; })}));
    engine_.stepFrames(2);
    EXPECT_FALSE(laterPartRan);
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RemovingTheNodeInItsCallbackKeepsItAliveForTheRestOfTheSequence) {
    std::vector<int> tagsSeen;
    node_->setTag(77);
    // Passing false leaves the node's actions running although the scene has let go of it.
    node_->runAction(Sequence::create({
        CallFuncN::create([](Node* self) { self->removeFromParentAndCleanup(false); }),
        CallFuncN::create([&](Node* self) { tagsSeen.push_back(self->getTag()); }),
    }));
    engine_.stepFrames(2);
    // Removed without clean-up: the node lives as long as its sequence does, which finishes.
    EXPECT_EQ(tagsSeen, (std::vector<int>{77}));
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(ActionTest, TimedActionsReachTheirEndValues) {
    node_->setPosition(10, 20);
    // A scale of 2 instead of 1 shows that ScaleBy multiplies: x ends at 2 * 1.5 = 3 and y at 2 *
    // 0.5 = 1.
    node_->setScale(2.0f);
    node_->runAction(Spawn::create({MoveBy::create(0.5f, Vec2(30, -20)), ScaleBy::create(0.5f, 1.5f, 0.5f),
                                    RotateBy::create(0.25f, -45.0f), FadeTo::create(0.5f, 100)}));
    engine_.stepFrames(15);
    // 15 of 30 frames are done, so x is 10 + 30 / 2 = 25. The turn lasts 0.25 s and is over here;
    // its -45 degrees must still stand at the end.
    EXPECT_NEAR(node_->getPositionX(), 25.0f, 1e-3f);  // half way
    engine_.stepFrames(15);
    EXPECT_NEAR(node_->getPositionX(), 40.0f, 1e-4f);
    EXPECT_NEAR(node_->getPositionY(), 0.0f, 1e-4f);
    EXPECT_NEAR(node_->getScaleX(), 3.0f, 1e-5f);
    EXPECT_NEAR(node_->getScaleY(), 1.0f, 1e-5f);
    EXPECT_NEAR(node_->getRotation(), -45.0f, 1e-4f);
    EXPECT_EQ(node_->getOpacity(), 100);
}

TEST_F(ActionTest, ScaleByAndItsReverseComeBackToTheStart) {
    node_->setScaleX(0.8f);
    node_->setScaleY(1.2f);
    ScaleBy* grow = ScaleBy::create(0.1f, 1.25f, 2.0f);
    // The reverse is made before grow has run, so it has to come from the factors and not from a
    // starting scale: 0.8 * 1.25 = 1.0 and back, 1.2 * 2 = 2.4 and back.
    node_->runAction(Sequence::create({grow, grow->reverse()}));
    engine_.stepFrames(6);
    EXPECT_NEAR(node_->getScaleX(), 1.0f, 1e-5f);
    EXPECT_NEAR(node_->getScaleY(), 2.4f, 1e-5f);
    engine_.stepFrames(6);
    EXPECT_NEAR(node_->getScaleX(), 0.8f, 1e-5f);
    EXPECT_NEAR(node_->getScaleY(), 1.2f, 1e-5f);
}

TEST_F(ActionTest, FadeInAndOutRunTheWholeRange) {
    // 200 tells the two readings apart: half of a fade from 255 is about 128, while half of one
    // from 200 would be 100.
    node_->setOpacity(200);
    node_->runAction(FadeOut::create(0.1f));
    engine_.stepFrames(3);
    EXPECT_NEAR(node_->getOpacity(), 128, 1);  // from 255, whatever the opacity was
    engine_.stepFrames(3);
    EXPECT_EQ(node_->getOpacity(), 0);
    node_->runAction(FadeIn::create(0.1f));
    engine_.stepFrames(6);
    EXPECT_EQ(node_->getOpacity(), 255);
}

TEST_F(ActionTest, JumpRisesToItsHeightAndLandsOnTheOffset) {
    node_->setPosition(100, 50);
    // Two hops in 60 frames take 30 frames each, so a hop peaks at its 15th. By then a quarter of
    // the way is done, x = 100 + 60 / 4 = 115, and y is 50 + 40 = 90.
    node_->runAction(JumpBy::create(1.0f, Vec2(60, 0), 40, 2));
    engine_.stepFrames(15);  // the top of the first hop
    EXPECT_NEAR(node_->getPositionX(), 115.0f, 1e-3f);
    EXPECT_NEAR(node_->getPositionY(), 90.0f, 1e-3f);
    engine_.stepFrames(15);  // between the hops, on the ground
    EXPECT_NEAR(node_->getPositionY(), 50.0f, 1e-3f);
    engine_.stepFrames(30);
    EXPECT_NEAR(node_->getPositionX(), 160.0f, 1e-3f);
    EXPECT_NEAR(node_->getPositionY(), 50.0f, 1e-3f);
}

TEST_F(ActionTest, ElasticOutOvershootsAndSettlesOnTheTarget) {
    node_->setPosition(0, 100);
    // The move goes down from 100 to 0, so overshooting the target means a y below zero.
    node_->runAction(EaseElasticOut::create(MoveTo::create(0.5f, Vec2(0, 0)), 0.5f));
    float lowest = 100.0f;
    for (int i = 0; i < 30; ++i) {
        engine_.stepFrames(1);
        lowest = std::min(lowest, node_->getPositionY());
    }
    EXPECT_LT(lowest, 0.0f);
    // The last step must land on the target itself, which needs the curve to give exactly 1 at its
    // end.
    EXPECT_FLOAT_EQ(node_->getPositionY(), 0.0f);
    EXPECT_FLOAT_EQ(EaseElasticOut::curve(0.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(EaseElasticOut::curve(1.0f, 0.5f), 1.0f);
}

TEST_F(ActionTest, BlinkTogglesAndGivesBackTheVisibility) {
    node_->runAction(Blink::create(1.0f, 2));  // half a second a blink: hidden, then shown
    // Each blink takes 30 frames and hides the node for about 15, so two blinks hide it for about
    // 30; the tolerance covers the frames on the borders. Only 59 frames are counted, as the 60th
    // ends the action.
    int hiddenFrames = 0;
    for (int i = 0; i < 59; ++i) {
        engine_.stepFrames(1);
        if (!node_->isVisible()) ++hiddenFrames;
    }
    EXPECT_NEAR(hiddenFrames, 30, 2);
    engine_.stepFrames(1);
    EXPECT_TRUE(node_->isVisible());

    // Four blinks a second take 15 frames each, so frame 10 lies in the shown half. Stopping there
    // must bring back the hidden state the node had before the action.
    node_->setVisible(false);
    node_->runAction(Blink::create(1.0f, 4));
    engine_.stepFrames(10);
    node_->stopAllActions();
    EXPECT_FALSE(node_->isVisible());
}

// Records the frames an animation shows.
class FrameNode : public Node {
public:
    // Leaves its one reference to the autorelease pool, so a caller must add the node to a parent
    // before the pool is drained.
    static FrameNode* create() {
        auto* node = new FrameNode();
        node->autorelease();
        return node;
    }
    // The cast is unchecked: an animation run on this node must hold String objects as its frames.
    void setDisplayFrameObject(Ref* frame) override {
        shown.push_back(static_cast<String*>(frame)->getString());
    }
    std::vector<std::string> shown;
};

TEST_F(ActionTest, AnimateShowsEachFrameForItsDelayAndLoopsForever) {
    FrameNode* sprite = FrameNode::create();
    scene_->addChild(sprite);
    std::vector<Ref*> frames{String::create("0"), String::create("1"), String::create("2"),
                             String::create("3")};
    // 0.05 s is 3 engine frames, so a round of four pictures takes 12.
    sprite->runAction(RepeatForever::create(Animate::create(Animation::create(frames, 0.05f))));
    EXPECT_EQ(sprite->shown, (std::vector<std::string>{"0"}));  // the first frame at once

    std::vector<std::string> perFrame;
    for (int i = 0; i < 24; ++i) {  // two rounds of 0.2 s
        engine_.stepFrames(1);
        perFrame.push_back(sprite->shown.back());
    }
    // Picture "0" appears at the start itself, before a step, so only two steps still find it; the
    // third step already shows "1". The twelfth step begins the next round with "0".
    const std::vector<std::string> expected{"0", "0", "1", "1", "1", "2", "2", "2", "3", "3", "3", "0",
                                            "0", "0", "1", "1", "1", "2", "2", "2", "3", "3", "3", "0"};
    EXPECT_EQ(perFrame, expected);
}

TEST_F(ActionTest, AnimationWithLoopsEndsOnItsLastFrame) {
    FrameNode* sprite = FrameNode::create();
    scene_->addChild(sprite);
    std::vector<Ref*> frames{String::create("a"), String::create("b")};
    std::vector<std::int64_t> ends;
    const std::int64_t started = frame();
    // Two pictures of 0.1 s shown twice take 0.4 s, or 24 frames. The list must hold each showing
    // once and stop at "b", without a return to the first picture.
    sprite->runAction(
        Sequence::create({Animate::create(Animation::create(frames, 0.1f, 2)), noteFrame(ends)}));
    engine_.stepFrames(30);
    EXPECT_EQ(sprite->shown, (std::vector<std::string>{"a", "b", "a", "b"}));
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0] - started, 24);
}

TEST_F(ActionTest, ActionsByTagAndStopping) {
    Action* move = node_->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    move->setTag(5);
    Action* turn = node_->runAction(RotateBy::create(1.0f, 60));
    EXPECT_EQ(node_->getActionByTag(5), move);
    EXPECT_EQ(node_->numberOfRunningActions(), 2u);

    // At 60 units and 60 degrees a second, ten frames make 10 of each. The ten frames after the
    // stops must add nothing, whether an action was stopped by tag or by pointer.
    engine_.stepFrames(10);
    node_->stopActionByTag(5);
    node_->stopAction(turn);
    engine_.stepFrames(10);
    EXPECT_NEAR(node_->getPositionX(), 10.0f, 1e-3f);
    EXPECT_NEAR(node_->getRotation(), 10.0f, 1e-3f);
    EXPECT_EQ(node_->getActionByTag(5), nullptr);
}

}  // namespace
