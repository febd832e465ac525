/*
 * Checks scene graph nodes from the outside: draw order, look-up by tag, entering and leaving a
 * scene, actions across removal, hiding and pausing, and coordinate conversion. The tests build a
 * small tree, drive it through visit(), a direct call or stepped frames of a headless engine, then
 * compare a journal of strings, a position or a count. The journal belongs to the test and the
 * nodes hold a bare pointer to it, so it must outlive any node that can still report. Tests that
 * need running nodes share a fixture with a live scene; the others make their own engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/CallFuncN.h"
#include "engine/action/MoveBy.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/NullRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessEngine.h"

namespace {

using engine::AffineTransform;
using engine::Node;
using engine::RefPtr;
using engine::Vec2;
using support::HeadlessEngine;

// A node that writes what happens to it into a shared journal.
class JournalNode : public Node {
public:
    // The autoreleased node belongs to no caller: addChild() or a RefPtr has to take a reference,
    // or the node goes when the pool is drained.
    static JournalNode* create(std::string name, std::vector<std::string>* journal) {
        auto* node = new JournalNode(std::move(name), journal);
        node->autorelease();
        return node;
    }
    // The result is written through a pointer because the node itself is gone when a test asks.
    // The bool must therefore outlive the node; with no pointer set, nothing is reported.
    ~JournalNode() override {
        if (destroyed_) *destroyed_ = true;
    }
    // The line is written before the base call, which enters the children, so a parent is listed
    // ahead of its subtree. The hook comes last: this node and its children have entered by then,
    // while later siblings are still waiting.
    void onEnter() override {
        journal_->push_back("enter " + name_);
        Node::onEnter();
        if (onEnterHook) onEnterHook();
    }
    void onEnterTransitionDidFinish() override {
        journal_->push_back("entered " + name_);
        Node::onEnterTransitionDidFinish();
    }
    // Written ahead of the base call as well, so a subtree leaves the journal parent first, in the
    // order it entered.
    void onExit() override {
        journal_->push_back("exit " + name_);
        Node::onExit();
    }
    void draw(engine::Renderer&, const AffineTransform&) override { journal_->push_back("draw " + name_); }

    std::function<void()> onEnterHook;
    bool* destroyed_ = nullptr;

private:
    JournalNode(std::string name, std::vector<std::string>* journal)
        : name_(std::move(name)), journal_(journal) {}
    std::string name_;
    std::vector<std::string>* journal_;
};

// Sorted by z with ties left alone, the children are f(-5), b(-1), e(-1), a(0), d(0), c(2), g(2).
// The parent draws itself between e and a, because z 0 already counts as in front of it.
TEST(NodeOrder, ChildrenDrawByZThenByArrival) {
    // A variable called engine does not hide the namespace: a name followed by :: is looked up
    // among namespaces and types, so engine::NullRenderer below still compiles.
    HeadlessEngine engine(HeadlessEngine::Drawing::None);
    std::vector<std::string> journal;
    RefPtr<JournalNode> parent = JournalNode::create("parent", &journal);
    struct Child {
        const char* name;
        int z;
    };
    // Added in this order; drawn: z < 0 first, then the parent, then the rest by z, ties by arrival.
    const Child children[] = {{"a", 0}, {"b", -1}, {"c", 2}, {"d", 0}, {"e", -1}, {"f", -5}, {"g", 2}};
    for (const Child& child : children) parent->addChild(JournalNode::create(child.name, &journal), child.z);

    engine::NullRenderer renderer;
    // Visiting the parent directly is enough to draw: the tree is in no scene and never enters, so
    // the journal holds draw lines alone.
    parent->visit(renderer, AffineTransform::identity());

    EXPECT_EQ(journal, (std::vector<std::string>{"draw f", "draw b", "draw e", "draw parent", "draw a",
                                                 "draw d", "draw c", "draw g"}));
}

TEST(NodeOrder, ReorderedChildGoesLastAmongItsNewZ) {
    HeadlessEngine engine(HeadlessEngine::Drawing::None);
    std::vector<std::string> journal;
    RefPtr<Node> parent = Node::create();
    JournalNode* a = JournalNode::create("a", &journal);
    parent->addChild(a, 1);
    parent->addChild(JournalNode::create("b", &journal), 1);
    parent->addChild(JournalNode::create("c", &journal), 3);

    // The z stays 1, yet the call still moves a behind b: reordering counts as a new arrival. c at
    // z 3 remains after both, so the move is to the end of the z group and not of the whole list.
    parent->reorderChild(a, 1);
    engine::NullRenderer renderer;
    parent->visit(renderer, AffineTransform::identity());

    EXPECT_EQ(journal, (std::vector<std::string>{"draw b", "draw a", "draw c"}));
    EXPECT_EQ(a->getZOrder(), 1);
}

TEST(NodeOrder, HiddenSubtreeIsNotDrawn) {
    HeadlessEngine engine(HeadlessEngine::Drawing::None);
    std::vector<std::string> journal;
    RefPtr<JournalNode> root = JournalNode::create("root", &journal);
    JournalNode* hidden = JournalNode::create("hidden", &journal);
    // This grandchild is visible itself. It is missing from the journal because the visit stops at
    // its hidden parent.
    hidden->addChild(JournalNode::create("under", &journal));
    root->addChild(hidden);
    hidden->setVisible(false);

    engine::NullRenderer renderer;
    root->visit(renderer, AffineTransform::identity());

    EXPECT_EQ(journal, (std::vector<std::string>{"draw root"}));
}

TEST(NodeTags, LookUpGivesFirstChildInChildOrder) {
    HeadlessEngine engine(HeadlessEngine::Drawing::None);
    RefPtr<Node> parent = Node::create();
    Node* later = Node::create();
    Node* earlier = Node::create();
    Node* other = Node::create();
    parent->addChild(later, 5, 7);
    parent->addChild(earlier, 1, 7);  // added after, but lower z: first in child order
    parent->addChild(other, 0, 8);

    EXPECT_EQ(parent->getChildByTag(7), earlier);
    EXPECT_EQ(parent->getChildByTag(8), other);
    EXPECT_EQ(parent->getChildByTag(9), nullptr);

    // Two children carry tag 7 and one call removes just the first in child order: earlier (z 1)
    // goes, so the next look-up finds later (z 5), and two of three children are left.
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), later);
    EXPECT_EQ(parent->getChildrenCount(), 2u);
}

// Gives each test a scene that is already running. Members are built in declaration order before
// the constructor body, so the engine exists when the scene is created.
class NodeInScene : public ::testing::Test {
protected:
    NodeInScene() {
        scene_ = engine::Scene::create();
        engine_.runScene(scene_);
    }
    std::vector<std::string> journal;  // outlives the engine, whose end makes the scene exit
    HeadlessEngine engine_{HeadlessEngine::Drawing::None};
    engine::Scene* scene_;
};

TEST_F(NodeInScene, RemovalWithCleanupStopsActionsAndWithoutKeepsThem) {
    // The RefPtrs keep both nodes alive after removal has dropped the scene's reference; their
    // positions are still read at the end.
    RefPtr<Node> kept = Node::create();
    RefPtr<Node> cleaned = Node::create();
    scene_->addChild(kept.get());
    scene_->addChild(cleaned.get());
    kept->runAction(engine::MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
    cleaned->runAction(engine::MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
    // A move of 60 units in one second covers one unit a frame at 1/60 s, so the expected
    // positions can be read as frame counts: ten frames bring both nodes to x = 10.
    engine_.stepFrames(10);

    kept->removeFromParentAndCleanup(false);
    cleaned->removeFromParentAndCleanup(true);
    EXPECT_EQ(kept->numberOfRunningActions(), 1u);
    EXPECT_EQ(cleaned->numberOfRunningActions(), 0u);

    engine_.stepFrames(5);  // off the scene: the kept action waits
    EXPECT_FLOAT_EQ(kept->getPositionX(), 10.0f);

    // Entering again lets the kept action go on where it stood: 10 + 5 = 15. The five frames spent
    // off the scene are not made up. The other node lost its action in the cleanup and stays at
    // 10.
    scene_->addChild(kept.get());
    engine_.stepFrames(5);
    EXPECT_NEAR(kept->getPositionX(), 15.0f, 1e-3f);
    EXPECT_NEAR(cleaned->getPositionX(), 10.0f, 1e-3f);
}

TEST_F(NodeInScene, HidingNeverStopsActions) {
    Node* node = Node::create();
    scene_->addChild(node);
    node->runAction(engine::MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
    node->setVisible(false);
    // Half of the one-second move: x must be 30 and the action still counted. Running it to the
    // end would make the count drop for a reason other than hiding.
    engine_.stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

// Entering takes two passes: the whole subtree gets its enter lines before the first entered line
// is written. Leaving is a single pass.
TEST_F(NodeInScene, EnteringAndLeavingReachTheWholeSubtree) {
    JournalNode* branch = JournalNode::create("branch", &journal);
    branch->addChild(JournalNode::create("leaf", &journal));
    EXPECT_FALSE(branch->isRunning());

    scene_->addChild(branch);
    EXPECT_TRUE(branch->isRunning());
    EXPECT_TRUE(branch->getChildren()[0]->isRunning());
    // Holds a reference across the removal, so that reading branch afterwards does not depend on
    // when the autorelease pool is drained.
    RefPtr<JournalNode> keep(branch);
    branch->removeFromParent();
    EXPECT_FALSE(branch->getChildren()[0]->isRunning());

    EXPECT_EQ(journal, (std::vector<std::string>{"enter branch", "enter leaf", "entered branch",
                                                 "entered leaf", "exit branch", "exit leaf"}));
}

TEST_F(NodeInScene, ChangingTheTreeWhileItEntersIsSafe) {
    RefPtr<Node> holder = Node::create();
    JournalNode* first = JournalNode::create("first", &journal);
    JournalNode* second = JournalNode::create("second", &journal);
    bool secondDestroyed = false;
    second->destroyed_ = &secondDestroyed;
    holder->addChild(first);
    holder->addChild(second);
    // While entering, the first child removes its sibling (the last reference) and adds a newcomer.
    first->onEnterHook = [&] {
        // Runs inside first's onEnter(), while holder is still going through its children. second
        // is taken out before its turn, so it writes neither an enter nor an exit line. newcomer
        // arrives during the walk and must enter exactly once, neither skipped nor entered twice.
        holder->removeChild(second, true);
        holder->addChild(JournalNode::create("newcomer", &journal));
    };

    scene_->addChild(holder.get());

    EXPECT_EQ(journal, (std::vector<std::string>{"enter first", "enter newcomer", "entered first",
                                                 "entered newcomer"}));
    ASSERT_EQ(holder->getChildrenCount(), 2u);
    for (Node* child : holder->getChildren()) EXPECT_TRUE(child->isRunning());
    engine_.stepFrames(1);  // the autorelease pool held the last reference
    EXPECT_TRUE(secondDestroyed);
}

TEST_F(NodeInScene, NodeRemovingItselfInItsCallbackStaysAliveUntilTheCallReturns) {
    JournalNode* node = JournalNode::create("self", &journal);
    bool destroyed = false;
    node->destroyed_ = &destroyed;
    node->setTag(41);
    scene_->addChild(node);
    bool aliveAfterRemoval = false;
    int tagAfterRemoval = 0;
    // self is used after it has left its parent, so the object must last until the lambda returns.
    // Flag and tag are copied into locals because the node no longer exists when the checks run,
    // after the frame.
    node->runAction(engine::CallFuncN::create([&](Node* self) {
        self->removeFromParent();
        aliveAfterRemoval = !destroyed;
        tagAfterRemoval = self->getTag();
    }));

    engine_.stepFrames(1);

    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_EQ(tagAfterRemoval, 41);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(NodeInScene, PauseHoldsUntilResumedEvenAcrossReentering) {
    RefPtr<Node> node = Node::create();
    scene_->addChild(node.get());
    node->runAction(engine::MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
    node->pauseSchedulerAndActions();
    engine_.stepFrames(5);
    // For an action that is merely waiting, entering the scene again sets it going. An explicit
    // pause must survive that, so ten frames in all, five on each side of the removal, leave x at
    // 0.
    node->removeFromParentAndCleanup(false);
    scene_->addChild(node.get());
    engine_.stepFrames(5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f);

    node->resumeSchedulerAndActions();
    // Movement counts from the resume: six frames give 6 units, with nothing caught up for the
    // paused ones.
    engine_.stepFrames(6);
    EXPECT_NEAR(node->getPositionX(), 6.0f, 1e-3f);
}

// One row of the table below. The expected point is position + turn(scale × (nodePoint − anchor ×
// size)): scaling comes before the turn, and both work about the anchor point.
struct TransformCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    engine::Size size;
    float scaleX, scaleY, rotation;
    Vec2 nodePoint;
    Vec2 expectedParentPoint;
};

// gtest finds this by the type's namespace and uses it in failure messages; without it the
// parameter would be printed as raw bytes.
void PrintTo(const TransformCase& c, std::ostream* out) {
    *out << c.name;
}

class NodeTransform : public ::testing::TestWithParam<TransformCase> {};

TEST_P(NodeTransform, MapsNodePointsToParentSpaceAndBack) {
    const TransformCase& c = GetParam();
    HeadlessEngine engine(HeadlessEngine::Drawing::None);
    RefPtr<Node> node = Node::create();
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setContentSize(c.size);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    node->setRotation(c.rotation);

    // The node has no parent, so its parent space is world space. The way back starts from the
    // computed point, which tests the inverse separately from the table.
    Vec2 world = node->convertToWorldSpace(c.nodePoint);
    EXPECT_NEAR(world.x, c.expectedParentPoint.x, 1e-3f);
    EXPECT_NEAR(world.y, c.expectedParentPoint.y, 1e-3f);
    Vec2 back = node->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, c.nodePoint.x, 1e-3f);
    EXPECT_NEAR(back.y, c.nodePoint.y, 1e-3f);
}

// ScaledAboutAnchor: the anchor is at (5, 10), so (10, 20) lies (5, 10) from it, doubled to (10,
// 20), giving (50, 50). TurnsAboutAnchor: (5, 20) lies (0, 20) above the anchor, a half turn makes
// that (0, -20), giving (50, 30). The names become parts of test names, so they must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransform,
    ::testing::Values(
        TransformCase{"Moved", {100, 50}, {0, 0}, {10, 20}, 1, 1, 0, {1, 1}, {101, 51}},
        TransformCase{"ScaledFromOrigin", {100, 50}, {0, 0}, {10, 20}, 2, 3, 0, {1, 1}, {102, 53}},
        TransformCase{"AnchorLandsOnPosition", {40, 30}, {0.5f, 0.5f}, {10, 20}, 1, 1, 0, {5, 10}, {40, 30}},
        TransformCase{"ScaledAboutAnchor", {40, 30}, {0.5f, 0.5f}, {10, 20}, 2, 2, 0, {10, 20}, {50, 50}},
        TransformCase{"TurnsClockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, {1, 0}, {0, -1}},
        TransformCase{"TurnsAboutAnchor", {50, 50}, {0.5f, 0}, {10, 20}, 1, 1, 180, {5, 20}, {50, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NodeTransformTree, ChildFollowsParentTurnAndBoundingBoxIsInParentSpace) {
    HeadlessEngine engine(HeadlessEngine::Drawing::None);
    RefPtr<Node> parent = Node::create();
    parent->setPosition(100, 100);
    parent->setRotation(90);
    Node* child = Node::create();
    child->setPosition(10, 0);
    parent->addChild(child);

    // The parent's clockwise quarter turn takes the child's (10, 0) to (0, -10), which added to
    // (100, 100) gives (100, 90).
    Vec2 origin = child->convertToWorldSpace(Vec2(0, 0));
    EXPECT_NEAR(origin.x, 100.0f, 1e-3f);
    EXPECT_NEAR(origin.y, 90.0f, 1e-3f);

    child->setContentSize(engine::Size(10, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(50, 50);
    child->setRotation(90);
    // The child's own turn swaps its 10 × 20 size to 20 × 10 around (50, 50): x 40 … 60, y 45 …
    // 55. The parent's turn and position must not show in these numbers.
    engine::Rect box = child->boundingBox();
    EXPECT_NEAR(box.getMinX(), 40.0f, 1e-3f);
    EXPECT_NEAR(box.getMinY(), 45.0f, 1e-3f);
    EXPECT_NEAR(box.size.width, 20.0f, 1e-3f);
    EXPECT_NEAR(box.size.height, 10.0f, 1e-3f);
}

}  // namespace
