/*
 * Checks which nodes the scheduler updates, in which order and in which frame, by letting each
 * node write its name into a shared journal. A test adds nodes to a running scene, schedules them,
 * steps the headless engine and compares the journal with the expected sequence. Hooks run inside
 * an update, which lets a test change the schedule or the scene while the scheduler is walking its
 * list. Interval timers are checked by frame number instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action/CallFunc.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessEngine.h"

namespace {

using namespace engine;
using support::HeadlessEngine;

// Notes its name in a journal at every update; an optional hook runs inside the update.
class UpdatingNode : public Node {
public:
    // The journal is not owned and must outlive every update of the node.
    static UpdatingNode* create(std::string name, std::vector<std::string>* journal) {
        auto* node = new UpdatingNode(std::move(name), journal);
        node->autorelease();
        return node;
    }
    ~UpdatingNode() override {
        if (destroyed) *destroyed = true;
    }
    void update(float dt) override {
        journal_->push_back(name_);
        lastDt = dt;
        if (hook) hook();
    }
    std::function<void()> hook;
    // Optional flag, set by the destructor. It has to live outside the node, so that it can still
    // be read when the node is gone.
    bool* destroyed = nullptr;
    float lastDt = 0.0f;

private:
    UpdatingNode(std::string name, std::vector<std::string>* journal)
        : name_(std::move(name)), journal_(journal) {}
    std::string name_;
    std::vector<std::string>* journal_;
};

class SchedulerTest : public ::testing::Test {
protected:
    SchedulerTest() {
        scene_ = Scene::create();
        engine_.runScene(scene_);
    }
    UpdatingNode* add(const std::string& name) {
        UpdatingNode* node = UpdatingNode::create(name, &journal_);
        scene_->addChild(node);
        return node;
    }

    std::vector<std::string> journal_;  // outlives the engine
    HeadlessEngine engine_{HeadlessEngine::Drawing::None};
    Scene* scene_;
};

TEST_F(SchedulerTest, UpdatesRunByAscendingPriorityThenRegistrationAfterTheActions) {
    struct Registration {
        const char* name;
        int priority;
    };
    const Registration registrations[] = {{"a", 0}, {"b", -100}, {"c", 5}, {"d", 0}, {"e", -100}, {"f", -1}};
    // Lower numbers run first and equal ones keep their order here: b and e at -100, f at -1, a
    // and d at 0, c at 5. The action is started last of all yet comes before every update.
    for (const Registration& r : registrations) add(r.name)->scheduleUpdateWithPriority(r.priority);
    scene_->runAction(CallFunc::create([this] { journal_.push_back("action"); }));

    engine_.stepFrames(1);

    EXPECT_EQ(journal_, (std::vector<std::string>{"action", "b", "e", "f", "a", "d", "c"}));
}

TEST_F(SchedulerTest, EveryUpdateGetsTheFixedFrameTime) {
    UpdatingNode* node = add("n");
    node->scheduleUpdate();
    engine_.stepFrames(3);
    EXPECT_EQ(journal_.size(), 3u);
    EXPECT_FLOAT_EQ(node->lastDt, 1.0f / 60.0f);
}

TEST_F(SchedulerTest, ChangesDuringTheWalkTakeEffectSafely) {
    UpdatingNode* first = add("first");
    UpdatingNode* second = add("second");
    UpdatingNode* late = add("late");
    first->scheduleUpdateWithPriority(0);
    second->scheduleUpdateWithPriority(1);
    // The first update unschedules the second (not called after its removal) and schedules a newcomer
    // at a priority that would have run this frame (it waits for the next).
    first->hook = [&] {
        // The journal holds a single entry only during the very first update, so the changes are
        // made once. In the next frame late runs ahead of first, since -5 comes before 0.
        if (journal_.size() == 1) {
            second->unscheduleUpdate();
            late->scheduleUpdateWithPriority(-5);
        }
    };

    engine_.stepFrames(1);
    EXPECT_EQ(journal_, (std::vector<std::string>{"first"}));
    engine_.stepFrames(1);
    EXPECT_EQ(journal_, (std::vector<std::string>{"first", "late", "first"}));
}

TEST_F(SchedulerTest, NodeRemovingItselfInItsUpdateLivesUntilTheCallReturns) {
    UpdatingNode* node = add("self");
    bool destroyed = false;
    bool aliveAfterRemoval = false;
    node->destroyed = &destroyed;
    node->scheduleUpdate();
    engine_.stepFrames(1);  // the pool lets go of the creation reference
    // The hook is stored in the node itself, so destroying the node inside this call would also
    // destroy the function being run. Something must therefore hold the node until update returns;
    // the flag turns true only after that.
    node->hook = [&] {
        node->removeFromParent();
        aliveAfterRemoval = !destroyed && node->getParent() == nullptr;
    };

    engine_.stepFrames(1);
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_TRUE(destroyed);
    engine_.stepFrames(1);
    // One entry from each of the first two frames, and none from the third.
    EXPECT_EQ(journal_.size(), 2u);
}

TEST_F(SchedulerTest, NodesOutsideTheRunningSceneGetNoUpdates) {
    // The RefPtrs keep the scene and the loose node alive through the steps, as no running scene
    // holds them.
    RefPtr<Scene> offstage = Scene::create();
    UpdatingNode* waiting = UpdatingNode::create("waiting", &journal_);
    offstage->addChild(waiting);
    waiting->scheduleUpdate();
    RefPtr<UpdatingNode> loose = UpdatingNode::create("loose", &journal_);
    loose->scheduleUpdate();

    engine_.stepFrames(3);
    EXPECT_TRUE(journal_.empty());

    // The earlier scheduling still counts: entering the running scene is enough to start the
    // updates.
    scene_->addChild(loose.get());
    engine_.stepFrames(1);
    EXPECT_EQ(journal_, (std::vector<std::string>{"loose"}));
}

TEST_F(SchedulerTest, PausedNodeSkipsItsUpdatesUntilResumed) {
    UpdatingNode* node = add("n");
    node->scheduleUpdate();
    node->pauseSchedulerAndActions();
    engine_.stepFrames(3);
    EXPECT_TRUE(journal_.empty());
    // Pausing keeps the registration, so no new scheduleUpdate is needed, and the three missed
    // updates are not made up.
    node->resumeSchedulerAndActions();
    engine_.stepFrames(2);
    EXPECT_EQ(journal_.size(), 2u);
}

TEST_F(SchedulerTest, IntervalTimersFireOnTheirFrames) {
    UpdatingNode* node = add("n");
    std::vector<std::int64_t> everyHalfSecond;
    int everyFrame = 0;
    // Half a second is 30 frames, so 90 frames fire this timer three times. An interval of 0 fires
    // in every frame.
    node->schedule([&](float) { everyHalfSecond.push_back(engine_.director().getFrameCount()); }, 0.5f,
                   "half");
    node->schedule([&](float) { ++everyFrame; }, 0.0f, "each");

    engine_.stepFrames(90);
    EXPECT_EQ(everyHalfSecond, (std::vector<std::int64_t>{30, 60, 90}));
    EXPECT_EQ(everyFrame, 90);

    node->unschedule("half");
    engine_.stepFrames(30);
    EXPECT_EQ(everyHalfSecond.size(), 3u);
    // The clean-up also ends the remaining timer: it stays at 90 + 30 = 120 through the last five
    // frames.
    node->removeFromParentAndCleanup(true);
    engine_.stepFrames(5);
    EXPECT_EQ(everyFrame, 120);
}

}  // namespace
