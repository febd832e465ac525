/*
 * Runs layers in a headless engine and checks when taps and the back key reach them. The fixture
 * starts a scene, and a test layer writes the input it receives into the fixture's journal. The
 * input tests change the layer's switches or its place in the tree, send input, step frames and
 * then compare the journal. A layer gets input while it is both enabled and in the running scene,
 * whichever of the two comes first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/platform/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessEngine.h"

namespace {

using namespace engine;
using support::HeadlessEngine;

// Claims every touch and notes it, and notes the back key.
class EagerLayer : public Layer {
public:
    static EagerLayer* create(std::string name, std::vector<std::string>* journal) {
        auto* layer = new EagerLayer(std::move(name), journal);
        layer->init();
        // The pool takes over the creator's reference, so a layer without a parent must be held by
        // a RefPtr to outlast the next frames.
        layer->autorelease();
        return layer;
    }
    bool onTouchBegan(const Touch&) override {
        journal_->push_back(name_ + " touch");
        return true;
    }
    void keyBackClicked() override { journal_->push_back(name_ + " back"); }

private:
    EagerLayer(std::string name, std::vector<std::string>* journal)
        : name_(std::move(name)), journal_(journal) {}
    std::string name_;
    std::vector<std::string>* journal_;
};

class LayerTest : public ::testing::Test {
protected:
    LayerTest() {
        scene_ = Scene::create();
        engine_.runScene(scene_);
    }
    void touchAndBack() {
        engine_.tap(Vec2(480, 320));
        engine_.backKey();
        engine_.stepFrames(2);
    }
    // Declared before the engine and so destroyed after it: a layer still in the scene when the
    // engine ends keeps a pointer to this journal.
    std::vector<std::string> journal_;
    HeadlessEngine engine_{HeadlessEngine::Drawing::None};
    Scene* scene_;
};

TEST_F(LayerTest, TakesTouchesAndTheBackKeyOnlyWhileInTheRunningScene) {
    RefPtr<EagerLayer> layer = EagerLayer::create("layer", &journal_);
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    touchAndBack();  // not yet in the scene
    EXPECT_TRUE(journal_.empty());

    scene_->addChild(layer.get());
    touchAndBack();
    EXPECT_EQ(journal_, (std::vector<std::string>{"layer touch", "layer back"}));

    layer->removeFromParent();
    touchAndBack();
    EXPECT_EQ(journal_.size(), 2u);
}

TEST_F(LayerTest, EnablingWhileRunningRegistersAtOnceAndDisablingUnregisters) {
    EagerLayer* layer = EagerLayer::create("layer", &journal_);
    scene_->addChild(layer);
    touchAndBack();
    EXPECT_TRUE(journal_.empty());

    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    touchAndBack();
    EXPECT_EQ(journal_, (std::vector<std::string>{"layer touch", "layer back"}));

    layer->setTouchEnabled(false);
    layer->setKeypadEnabled(false);
    touchAndBack();
    // Still the two entries from the enabled round, so the last tap and back key added nothing.
    EXPECT_EQ(journal_.size(), 2u);
}

TEST_F(LayerTest, FirstRegisteredSwallowsAtTheDefaultPriority) {
    EagerLayer* first = EagerLayer::create("first", &journal_);
    EagerLayer* second = EagerLayer::create("second", &journal_);
    first->setTouchEnabled(true);
    second->setTouchEnabled(true);
    scene_->addChild(second, 5);  // drawn above, but registered after
    scene_->addChild(first, 0);
    // Registration follows entering: "second" entered first.
    engine_.tap(Vec2(10, 10));
    engine_.stepFrames(2);
    // "second" claims the touch by returning true, so "first" sees nothing, although it was
    // enabled earlier.
    EXPECT_EQ(journal_, (std::vector<std::string>{"second touch"}));
}

TEST_F(LayerTest, CoversTheDesignArea) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(960, 640));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0, 0));
}

}  // namespace
