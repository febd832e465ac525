// The drawable nodes on the real headless renderers: pixels where they belong, draw calls counted
// by the Director, menus answering taps injected into real frames.
#include <gtest/gtest.h>

#include "SceneTestAssets.h"
#include "engine/platform/Director.h"
#include "engine/platform/Image.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/HeadlessEngine.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using support::HeadlessEngine;

constexpr engine::Color4B kRed{255, 0, 0, 255};
constexpr engine::Color4B kGreen{0, 255, 0, 255};
constexpr engine::Color4B kBlue{0, 0, 255, 255};

// Runs each test on the renderer named by the parameter. A test sets up the scene, calls
// drawFrame(), then reads pixels through pixelAt(), which captures the frame on first use and
// keeps it in picture until the next drawFrame().
class SceneDrawingTest : public ::testing::TestWithParam<HeadlessEngine::Drawing> {
protected:
    void SetUp() override {
        // "box.png": a 40 × 40 picture whose visible 20 × 10 red part sits 10 px right of and 5 px
        // above its centre; "dot.png": an untrimmed 8 × 8 green square.
        assets.writeSheet("anim/own", 64, 64,
                          {{"box.png", Rect(0, 0, 20, 10), Vec2(10, 5), Size(40, 40), kRed},
                           {"dot.png", Rect(32, 0, 8, 8), {}, Size(8, 8), kGreen}});
        // A second texture, needed for a sprite that cannot belong to a batch made for own.png.
        assets.writeSheet("anim/foreign", 16, 16,
                          {{"stranger.png", Rect(0, 0, 16, 16), {}, Size(16, 16), kBlue}});
        // A fatal failure in SetUp() makes gtest skip the test body, so no test goes on with
        // frames missing or scene still null.
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("anim/own.plist",
                                                                                     "anim/own.png"));
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("anim/foreign.plist",
                                                                                     "anim/foreign.png"));
        scene = engine::Scene::create();
        headless.runScene(scene);
    }
    // The frame as drawn now, and its pixel at a design point (origin bottom left).
    engine::Image::Pixel pixelAt(Vec2 design) {
        // An empty picture means nothing was captured since the last drawFrame(), so thousands of
        // look-ups share one capture. The check is an EXPECT because gtest's ASSERT macros need a
        // function returning void.
        if (picture.width == 0) {
            EXPECT_TRUE(headless.capture(picture));
        }
        // Image rows count down from the top while design y counts up, so y = 0 reads row
        // kDesignHeight − 1. Fractions are cut off.
        return picture.at(static_cast<int>(design.x),
                          static_cast<int>(engine::Director::kDesignHeight - 1 - design.y));
    }
    // Emptying the picture is what makes pixelAt() capture again; after a bare stepFrames() it
    // could still answer from an older frame.
    void drawFrame() {
        headless.stepFrames(1);
        picture = engine::Image();
    }

    // Members are destroyed in reverse order, so assets puts the old asset root back while the
    // engine still exists.
    HeadlessEngine headless{GetParam()};
    scenetest::TempAssets assets;  // after the engine: it takes over the asset root
    engine::Scene* scene = nullptr;
    engine::Image picture;
};

// Each channel may differ by up to 8, so (250, 5, 0) passes as red. Alpha is not compared.
bool near(engine::Image::Pixel pixel, engine::Color4B color) {
    auto close = [](int a, int b) { return std::abs(a - b) <= 8; };
    return close(pixel.r, color.r) && close(pixel.g, color.g) && close(pixel.b, color.b);
}

TEST_P(SceneDrawingTest, ABatchDrawsItsSpritesInOneCallWhereTheirFramesPutThem) {
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create("anim/own.png", 450);
    scene->addChild(batch);
    for (int i = 0; i < 100; ++i) {
        Sprite* dot = Sprite::createWithSpriteFrameName("dot.png");
        // Five rows of twenty: i = 0 lands on (20, 400) and i = 99 on (20 + 19 × 20, 400 + 4 × 20)
        // = (400, 480), the two corners checked below.
        dot->setPosition(20 + (i % 20) * 20, 400 + (i / 20) * 20);
        batch->addChild(dot);
    }
    Sprite* box = Sprite::createWithSpriteFrameName("box.png");
    box->setPosition(600, 200);  // the picture spans (580, 180) … (620, 220)
    batch->addChild(box);
    Sprite* stranger = Sprite::createWithSpriteFrameName("stranger.png");
    stranger->setPosition(800, 200);
    batch->addChild(stranger);
    drawFrame();

    // One call covers the hundred dots and the box together.
    EXPECT_EQ(headless.director().getDrawCallsLastFrame(), 1);
    EXPECT_TRUE(near(pixelAt({20, 400}), kGreen));
    EXPECT_TRUE(near(pixelAt({400, 480}), kGreen));
    // The visible part of the box: x 600 … 620, y 200 … 210.
    EXPECT_TRUE(near(pixelAt({610, 205}), kRed));
    // (590, 190) lies inside the 40 × 40 picture but outside its red part, so it shows whether the
    // trim offset was applied.
    EXPECT_TRUE(near(pixelAt({590, 190}), (engine::Color4B{0, 0, 0, 255})))
        << "the trimmed-off part stays empty";
    EXPECT_TRUE(near(pixelAt({800, 200}), (engine::Color4B{0, 0, 0, 255})))
        << "the refused sprite is not drawn";

    // Flipping mirrors the offset along with the pixels: the red part moves from x 600 … 620 to
    // 580 … 600, which empties (610, 205). The tint multiplies channels, so (255, 0, 0) by (255,
    // 255, 0) stays red.
    box->setFlipX(true);
    box->setColor(engine::Color3B{255, 255, 0});
    drawFrame();
    EXPECT_TRUE(near(pixelAt({590, 205}), kRed))
        << "mirrored to the left of the centre, red tinted yellow is red";
    EXPECT_TRUE(near(pixelAt({610, 205}), (engine::Color4B{0, 0, 0, 255})));
}

// The renderer joins consecutive draws of one texture; drawing every call as given, each sprite is one.
TEST_P(SceneDrawingTest, SeparateSpritesOfOneTextureGoAsOneCall) {
    for (int i = 0; i < 10; ++i) {
        Sprite* dot = Sprite::createWithSpriteFrameName("dot.png");
        dot->setPosition(100 + 30 * i, 100);
        scene->addChild(dot);
    }
    drawFrame();
    EXPECT_EQ(headless.director().getDrawCallsLastFrame(), 1);
    EXPECT_TRUE(near(pixelAt({100, 100}), kGreen));
    EXPECT_TRUE(near(pixelAt({370, 100}), kGreen));

    // The same ten sprites now cost ten calls, which shows that the single call came from joining.
    // The switch goes back on before the check, which still reads the count of the frame just
    // drawn.
    headless.director().getRenderer()->setDrawShortcuts(false);
    drawFrame();
    headless.director().getRenderer()->setDrawShortcuts(true);
    EXPECT_EQ(headless.director().getDrawCallsLastFrame(), 10);
}

TEST_P(SceneDrawingTest, LabelsScaleNineAndDrawNodesShowOnScreen) {
    // Font and picture must be in the temporary root before the nodes that load them are created.
    assets.copyFont("NanumGothicBold.ttf");
    assets.writePng("images/panel.png", 83, 83, kBlue);
    // The middle starts at 16 and is 51 wide, which leaves a border of 83 − 16 − 51 = 16 on the
    // far side too.
    engine::NineSliceSprite* panel =
        engine::NineSliceSprite::create("images/panel.png", Rect(16, 16, 51, 51));
    panel->setContentSize(Size(400, 100));
    panel->setPosition(480, 560);  // spans x 280 … 680, y 510 … 610
    scene->addChild(panel);
    engine::DrawNode* ground = engine::DrawNode::create();
    const std::vector<Vec2> strip = {{0, 0}, {960, 0}, {960, 80}, {0, 80}};
    const engine::Color4F soil{75 / 255.0f, 64 / 255.0f, 49 / 255.0f, 1};
    ground->drawPolygon(strip, soil, 2, soil);
    scene->addChild(ground);
    engine::Label* label =
        engine::Label::create("택배 도착", "fonts/NanumGothicBold.ttf", 40, Size(400, 100),
                              engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setPosition(480, 300);
    label->setColor(engine::Color3B{255, 0, 0});
    scene->addChild(label);
    drawFrame();

    // Both points lie 5 px inside opposite corners and (275, 515) lies 5 px outside the left edge.
    // The picture is one flat blue, so the size is tested here, not which slice lands where.
    EXPECT_TRUE(near(pixelAt({285, 515}), kBlue));
    EXPECT_TRUE(near(pixelAt({675, 605}), kBlue));
    EXPECT_FALSE(near(pixelAt({275, 515}), kBlue));
    EXPECT_TRUE(near(pixelAt({480, 40}), (engine::Color4B{75, 64, 49, 255})));
    // Scans the 400 × 100 label box around (480, 300). Glyph edges blended with the background can
    // fall outside near(), so the check asks for a minimum of red pixels and not an exact number.
    int redPixels = 0;
    for (int y = 250; y < 350; ++y) {
        for (int x = 280; x < 680; ++x) redPixels += near(pixelAt(Vec2(x, y)), kRed);
    }
    EXPECT_GT(redPixels, 200) << "the Korean text is drawn in the label's colour";
}

// fired is a running total: 1 after the hit, and unchanged by a tap beside the item or by one on
// the item's place once it is hidden.
TEST_P(SceneDrawingTest, AMenuAnswersTapsInjectedIntoFrames) {
    assets.writePng("images/bt.png", 100, 50, kRed);
    int fired = 0;
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(Sprite::create("images/bt.png"), nullptr,
                                                                  [&](engine::Ref*) { ++fired; });
    item->setPosition(480, 320);
    engine::Menu* menu = engine::Menu::create();
    menu->addChild(item);
    scene->addChild(menu);
    headless.stepFrames(1);

    headless.tap({480, 320});
    // The count is read after further frames have run, since taps are handled as part of a frame.
    headless.stepFrames(2);
    EXPECT_EQ(fired, 1);
    headless.tap({100, 100});
    headless.stepFrames(2);
    EXPECT_EQ(fired, 1);
    item->setVisible(false);
    headless.tap({480, 320});
    headless.stepFrames(2);
    EXPECT_EQ(fired, 1);
}

// Both renderers must meet the same pixel and draw call expectations; the last argument names each
// run after its renderer.
INSTANTIATE_TEST_SUITE_P(Renderers, SceneDrawingTest,
                         ::testing::Values(HeadlessEngine::Drawing::Gpu, HeadlessEngine::Drawing::Software),
                         support::drawingCaseName);

}  // namespace
