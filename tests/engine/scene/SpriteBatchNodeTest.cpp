/*
 * Checks what a SpriteBatchNode sends to the renderer, by recording its triangles instead of
 * looking at pixels. The fixture loads two sheets and builds a batch on the first one's texture;
 * tests add sprites, call drawBatch() and inspect the one recorded call. A drawn sprite
 * contributes four vertices and six indices in drawing order, so the vertex count tells how many
 * sprites were drawn and the position at index 4 * n tells where the nth landed. Sprites of the
 * second sheet serve as strangers the batch has to refuse.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SceneTestAssets.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteBatchNode;
using engine::SpriteFrameCache;
using engine::Vec2;

class SpriteBatchNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.writeSheet("anim/own", 32, 32,
                          {{"box.png", Rect(0, 0, 10, 10), {}, Size(10, 10), {255, 0, 0, 255}},
                           {"dot.png", Rect(16, 0, 4, 4), {}, Size(4, 4), {0, 255, 0, 255}}});
        // Has its own PNG and therefore its own texture, unlike the two frames above, which share
        // one.
        assets.writeSheet("anim/foreign", 16, 16,
                          {{"stranger.png", Rect(0, 0, 6, 6), {}, Size(6, 6), {0, 0, 255, 255}}});
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        ASSERT_TRUE(cache->addSpriteFramesWithFile("anim/own.plist", "anim/own.png"));
        ASSERT_TRUE(cache->addSpriteFramesWithFile("anim/foreign.plist", "anim/foreign.png"));
        batch = SpriteBatchNode::create("anim/own.png", 450);
    }
    // Both caches are singletons that outlive the test. Emptying them makes the next test load the
    // files from its own temporary folder, although the names are the same.
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
    }
    // One frame of drawing the batch alone.
    scenetest::RecordingRenderer drawBatch() {
        // A fresh renderer per drawing means calls holds just this drawing. The identity transform
        // makes positions in the batch come out unchanged as vertex positions.
        scenetest::RecordingRenderer renderer;
        renderer.beginFrameStats();
        batch->visit(renderer, engine::AffineTransform::identity());
        return renderer;
    }

    scenetest::TempAssets assets;
    // No scene holds this batch, so the reference here keeps it alive through the test.
    engine::RefPtr<SpriteBatchNode> batch;
};

TEST_F(SpriteBatchNodeTest, ManySpritesAndTheirSpriteChildrenAreOneDrawCallOfTheBatchTexture) {
    constexpr int kSprites = 450;
    for (int i = 0; i < kSprites; ++i) {
        // Alternates two frames of the same texture, so the single call cannot come from all
        // sprites showing one picture.
        Sprite* sprite = Sprite::createWithSpriteFrameName(i % 2 ? "box.png" : "dot.png");
        sprite->setPosition(static_cast<float>(i), 20);
        batch->addChild(sprite);
    }
    Sprite* parent = Sprite::createWithSpriteFrameName("box.png");
    // With the anchor at the lower left corner, the parent's own space starts exactly at its
    // position, and the child's corner lands on (500 + 40, 300 + 2) = (540, 302).
    parent->setAnchorPoint(Vec2());
    parent->setPosition(500, 300);
    Sprite* child = Sprite::createWithSpriteFrameName("dot.png");
    child->setAnchorPoint(Vec2());
    child->setPosition(40, 2);  // in the parent's space
    parent->addChild(child);
    batch->addChild(parent);

    scenetest::RecordingRenderer renderer = drawBatch();
    ASSERT_EQ(renderer.drawCallsThisFrame(), 1);
    ASSERT_EQ(renderer.calls.size(), 1u);
    const scenetest::RecordingRenderer::Call& call = renderer.calls[0];
    EXPECT_EQ(call.texture, batch->getTexture());
    // The 450 sprites plus the parent and its child make 452: 1808 vertices and 2712 indices. The
    // child's quad is the last and starts at vertex 451 * 4 = 1804.
    EXPECT_EQ(call.vertices.size(), (kSprites + 2) * 4u);
    EXPECT_EQ(call.indices.size(), (kSprites + 2) * 6u);
    // The grandchild is drawn last, where its parent's transform puts it.
    EXPECT_EQ(call.vertices[(kSprites + 1) * 4].position, Vec2(540, 302));
}

TEST_F(SpriteBatchNodeTest, DrawsInTreeOrderAndSkipsHiddenSubtrees) {
    Sprite* back = Sprite::createWithSpriteFrameName("box.png");
    // Ten pixels wide and centred on x 100, so its left edge is at 95. The child at -50 counts
    // from that edge and ends up around x 45.
    back->setPosition(100, 100);
    Sprite* under = Sprite::createWithSpriteFrameName("dot.png");
    under->setPosition(-50, 0);
    back->addChild(under, -1);  // below its parent
    Sprite* hiddenParent = Sprite::createWithSpriteFrameName("box.png");
    // The child itself is visible; it must vanish because its parent is hidden.
    hiddenParent->addChild(Sprite::createWithSpriteFrameName("dot.png"));
    hiddenParent->setVisible(false);
    Sprite* front = Sprite::createWithSpriteFrameName("dot.png");
    front->setPosition(300, 0);
    // Added first but with the highest z, so an order that followed the adding would be noticed.
    batch->addChild(front, 5);
    batch->addChild(back, 0);
    batch->addChild(hiddenParent, 1);

    scenetest::RecordingRenderer renderer = drawBatch();
    ASSERT_EQ(renderer.calls.size(), 1u);
    const std::vector<engine::Vertex>& vertices = renderer.calls[0].vertices;
    // Three quads remain: the child below back, back itself, and front. Hidden parent and child
    // add nothing.
    ASSERT_EQ(vertices.size(), 3 * 4u);
    EXPECT_LT(vertices[0].position.x, 100) << "the z −1 child comes before its parent";
    EXPECT_FLOAT_EQ(vertices[4].position.x, 95);
    // The 4 px wide sprite centred on x 300 begins at 298.
    EXPECT_FLOAT_EQ(vertices[8].position.x, 298) << "z 5 comes last";
}

TEST_F(SpriteBatchNodeTest, ASpriteOfAnotherTextureIsRefusedWithALogLineNamingItsFrame) {
    batch->addChild(Sprite::createWithSpriteFrameName("box.png"));
    Sprite* own = Sprite::createWithSpriteFrameName("box.png");
    batch->addChild(own);
    // Installed before the stranger is added, since the refusal is logged during addChild().
    scenetest::LogCapture log;
    Sprite* stranger = Sprite::createWithSpriteFrameName("stranger.png");
    batch->addChild(stranger);
    EXPECT_TRUE(log.contains("stranger.png", "refused")) << "reported as it joins the batch";
    // Also below another sprite of the batch.
    own->addChild(Sprite::createWithSpriteFrameName("stranger.png"));

    scenetest::RecordingRenderer renderer = drawBatch();
    ASSERT_EQ(renderer.calls.size(), 1u);
    // Two boxes of the batch's own sheet are left; neither the direct stranger nor the one below
    // own adds a quad.
    EXPECT_EQ(renderer.calls[0].vertices.size(), 2 * 4u) << "only the batch's own pictures are drawn";
    EXPECT_EQ(renderer.calls[0].texture, batch->getTexture());

    // A sprite of the batch that later shows a foreign frame is refused from then on, reported once
    // (the one below it was reported by the first drawing).
    log.lines.clear();
    own->setDisplayFrame(SpriteFrameCache::getInstance()->spriteFrameByName("stranger.png"));
    // Drawing twice is the point: a report made on each drawing would leave two lines where one is
    // expected.
    drawBatch();
    renderer = drawBatch();
    // Now that own shows a foreign frame, the first box is the one sprite left, with four
    // vertices.
    EXPECT_EQ(renderer.calls[0].vertices.size(), 1 * 4u);
    EXPECT_EQ(
        std::count_if(log.lines.begin(), log.lines.end(),
                      [](const std::string& line) { return line.find("stranger.png") != std::string::npos; }),
        1);
}

TEST_F(SpriteBatchNodeTest, ANodeThatDrawsItselfIsNotDrawnInABatch) {
    // The font has to be in the temporary root before the label asks for it.
    assets.copyFont("NanumGothic.ttf");
    scenetest::LogCapture log;
    batch->addChild(engine::Label::create("text", "fonts/NanumGothic.ttf", 20));
    EXPECT_TRUE(log.contains("not a sprite"));
    // A proper sprite added afterwards shows that the refusal leaves the batch usable: its four
    // vertices are the whole call.
    batch->addChild(Sprite::createWithSpriteFrameName("box.png"));
    scenetest::RecordingRenderer renderer = drawBatch();
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].vertices.size(), 4u);
}

}  // namespace
