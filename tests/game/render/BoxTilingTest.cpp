// Tiled boxes drawn from the real "pc" sheet: the whole piece table in its three variants, the
// choice of variant, the bottom strip of standing boxes, and widths that are in no row.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "data/UtilsImage.h"
#include "data/objBox.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "support/HeadlessEngine.h"
#include "tests/engine/service/LogCapture.h"

namespace {

// The box widths (world units) and their pieces and seam covers, left to right, in pixels.
struct PieceRow {
    float width;
    std::vector<int> pieces;
    std::vector<int> covers;
};
const PieceRow kPieceTable[] = {
    {2.4f, {24}, {}},  // hanging variant only
    {4.8f, {48}, {}},
    {9.6f, {96}, {}},
    {14.4f, {144}, {}},
    {19.2f, {192}, {}},
    {24.0f, {240}, {}},
    {28.8f, {144, 144}, {144}},
    {33.6f, {240, 96}, {240}},
    {38.4f, {192, 192}, {192}},
    {43.2f, {240, 192}, {240}},
    {48.0f, {240, 240}, {240}},
    {52.8f, {240, 240, 48}, {240, 480}},
    {57.6f, {240, 240, 96}, {240, 480}},
    {62.4f, {240, 240, 144}, {240, 480}},
    {67.2f, {240, 240, 192}, {240, 480}},
    {72.0f, {240, 240, 240}, {240, 480}},
    {76.8f, {240, 240, 240, 48}, {240, 480, 720}},
    {81.6f, {240, 240, 240, 96}, {240, 480, 720}},
    {86.4f, {240, 240, 240, 144}, {240, 480, 720}},
    {91.2f, {240, 240, 240, 192}, {240, 480, 720}},
    {96.0f, {240, 240, 240, 240}, {240, 480, 720}},
};

enum class Variant { OneRow, Hanging, Standing };

std::string frameOf(const engine::Node* node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite && sprite->displayFrame() ? sprite->displayFrame()->getName() : "";
}

std::string tileName(Variant variant, int piece) {
    if (piece == 24) return "img_ground0_0a.png";
    char name[32];
    std::snprintf(name, sizeof name, variant == Variant::OneRow ? "img_obj_%d.png" : "img_%d.png", piece);
    return name;
}

class BoxTiling : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UtilsImage::loadImageByPlist("pc"));
        batch_ = engine::SpriteBatchNode::create("anim/pc.png", 450);
    }

    // A tiled box record as the run builds it, drawn into the batch.
    objBox* draw(float x, float y, float width, float height, bool ceiling = false) {
        auto* box = new objBox();
        boxes_.emplace_back(box);
        box->release();
        box->type = 1;
        box->x = x;
        box->y = y;
        box->width = width;
        box->height = height;
        box->isCeiling = ceiling;
        box->drawZ = 23;
        UtilsImage::addSpritesToBachNode(box, batch_.get());
        EXPECT_TRUE(box->isDrawn);
        if (box->sprite) {
            EXPECT_EQ(box->sprite->getParent(), batch_.get());
            EXPECT_EQ(box->sprite->getZOrder(), 23);
        }
        return box;
    }

    support::HeadlessEngine engine_{support::HeadlessEngine::Drawing::None};
    engine::RefPtr<engine::SpriteBatchNode> batch_;
    std::vector<engine::RefPtr<objBox>> boxes_;
};

// The pieces as laid out: the container's tile, then the further tiles at their summed widths, the
// covers on the seams and (standing) the strip, every child on the variant's line.
void expectPieces(const objBox& box, Variant variant, const std::vector<int>& pieces,
                  const std::vector<int>& covers, bool strip) {
    const float anchorY = variant == Variant::OneRow ? 0.5f : variant == Variant::Hanging ? 0.0f : 1.0f;
    const engine::Sprite* container = box.sprite;
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(frameOf(container), tileName(variant, pieces.front()));
    const bool single = pieces.size() == 1;
    EXPECT_EQ(container->getAnchorPoint(), engine::Vec2(single ? 0.5f : 0.0f, anchorY));
    EXPECT_FLOAT_EQ(container->getPositionX(), single ? 10 * box.x : 10 * (box.x - box.width / 2));
    const float screenY = variant == Variant::OneRow    ? 640 - 10 * box.y
                          : variant == Variant::Hanging ? 640 - 10 * (box.y + box.height / 2)
                                                        : 640 - 10 * (box.y - box.height / 2 - 3.1f);
    EXPECT_FLOAT_EQ(container->getPositionY(), screenY);
    const float childY = anchorY * container->getContentSize().height;

    const auto& children = container->getChildren();
    ASSERT_EQ(children.size(), pieces.size() - 1 + covers.size() + (strip ? 1 : 0));
    std::size_t next = 0;
    int pieceX = pieces.front();
    for (std::size_t i = 1; i < pieces.size(); ++i, ++next) {
        EXPECT_EQ(frameOf(children[next]), tileName(variant, pieces[i]));
        EXPECT_EQ(children[next]->getAnchorPoint(), engine::Vec2(0, anchorY));
        EXPECT_EQ(children[next]->getPosition(), engine::Vec2(static_cast<float>(pieceX), childY));
        EXPECT_FLOAT_EQ(children[next]->getContentSize().width, static_cast<float>(pieces[i]));
        pieceX += pieces[i];
    }
    for (int cover : covers) {
        EXPECT_EQ(frameOf(children[next]), variant == Variant::OneRow ? "img_obj_cov.png" : "img_cov.png");
        EXPECT_EQ(children[next]->getAnchorPoint(), engine::Vec2(0.5f, anchorY));
        EXPECT_EQ(children[next]->getPosition(), engine::Vec2(static_cast<float>(cover), childY));
        ++next;
    }
    for (const engine::Node* child : children) EXPECT_EQ(child->getZOrder(), 0);
    if (strip) {
        const engine::Node* bottom = children.back();
        EXPECT_EQ(frameOf(bottom), "img_bot.png");
        EXPECT_EQ(bottom->getAnchorPoint(), engine::Vec2(0, 0));
        EXPECT_FLOAT_EQ(bottom->getPositionX(), 0);
        EXPECT_FLOAT_EQ(bottom->getScaleX(), static_cast<float>(pieceX) / 240);
        // Its lower edge lies on the ground line, 100 px above the screen's bottom.
        const float stripBottom =
            container->getPositionY() - container->getContentSize().height + bottom->getPositionY();
        EXPECT_NEAR(stripBottom, 100.0f, 1e-3f);
    }
}

TEST_F(BoxTiling, EveryRowOfThePieceTableInEachVariant) {
    for (const PieceRow& row : kPieceTable) {
        for (Variant variant : {Variant::OneRow, Variant::Hanging, Variant::Standing}) {
            SCOPED_TRACE(testing::Message() << row.width << " variant " << static_cast<int>(variant));
            const float height = variant == Variant::OneRow ? 4.8f : 9.6f;
            const objBox* box = draw(100, 40, row.width, height, variant == Variant::Hanging);
            // Standing: the strip, except for a 48-px box whose bottom (here y 44.8) is above the ground
            // line.
            const int pixels = static_cast<int>(std::lround(10 * row.width));
            const bool strip = variant == Variant::Standing && pixels != 48 && row.width != 2.4f;
            if (row.width == 2.4f && variant != Variant::Hanging) {
                // No 24-px object tile and no standing 24-px piece: a 48-px tile at half width.
                expectPieces(*box, variant, {48}, {}, false);
                EXPECT_FLOAT_EQ(box->sprite->getScaleX(), 0.5f);
                continue;
            }
            expectPieces(*box, variant, row.pieces, row.covers, strip);
            EXPECT_EQ(box->sprite->getScaleX(), 1.0f);
        }
    }
}

TEST_F(BoxTiling, TheVariantFollowsHeightCeilingAndTop) {
    struct Case {
        float y, height;
        bool ceiling;
        const char* tile;
        float anchorY;
    };
    const Case cases[] = {
        {40, 4.8f, true, "img_obj_96.png", 0.5f},    // one row, even when hanging
        {-25, 10, false, "img_96.png", 0.0f},        // top at −30: hanging
        {-24.9f, 10, false, "img_96.png", 1.0f},     // top at −29.9: standing
        {-40, 4.8f, false, "img_obj_96.png", 0.5f},  // one row, even high up
        {40, 9.6f, true, "img_96.png", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << " " << c.height << " " << c.ceiling);
        const objBox* box = draw(100, c.y, 9.6f, c.height, c.ceiling);
        EXPECT_EQ(frameOf(box->sprite), c.tile);
        EXPECT_FLOAT_EQ(box->sprite->getAnchorPoint().y, c.anchorY);
    }
}

TEST_F(BoxTiling, ALiftGateHangsFromItsBottomEdgeSoItsRiseOpensAGap) {
    objBox* gate = new objBox();
    boxes_.emplace_back(gate);
    gate->release();
    gate->type = 1;
    gate->kind = 45;
    gate->x = 100;
    gate->y = 46.8f;  // on the ground, where a standing box would reach down to it
    gate->width = 9.6f;
    gate->height = 14.4f;
    UtilsImage::addSpritesToBachNode(gate, batch_.get());
    ASSERT_NE(gate->sprite, nullptr);
    EXPECT_EQ(frameOf(gate->sprite), "img_96.png");
    EXPECT_FLOAT_EQ(gate->sprite->getAnchorPoint().y, 0.0f);
    EXPECT_FLOAT_EQ(gate->sprite->getPositionY(), 640 - 10 * (46.8f + 7.2f));
    EXPECT_EQ(gate->sprite->getChildrenCount(), 0u) << "no strip down to the ground";
}

TEST_F(BoxTiling, AStandingBoxReachesDownToTheGround) {
    // The tile hangs from 31 px above the box top; the strip fills down to the ground line.
    const objBox* box = draw(100, 20, 9.6f, 9.6f);
    EXPECT_EQ(frameOf(box->sprite), "img_96.png");
    EXPECT_EQ(box->sprite->getAnchorPoint(), engine::Vec2(0.5f, 1));
    EXPECT_NEAR(box->sprite->getPositionY(), 519.0f, 1e-3f);
    expectPieces(*box, Variant::Standing, {96}, {}, true);
    EXPECT_FLOAT_EQ(box->sprite->getChildren().back()->getScaleX(), 0.4f);

    // A 48-px box gets it only once its bottom edge reaches the ground line (y 54).
    EXPECT_EQ(draw(100, 49, 4.8f, 10)->sprite->getChildrenCount(), 1u);
    EXPECT_EQ(draw(100, 48.9f, 4.8f, 10)->sprite->getChildrenCount(), 0u);
    EXPECT_EQ(draw(100, 20, 24, 9.6f)->sprite->getChildren().back()->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(draw(100, 20, 96, 9.6f)->sprite->getChildren().back()->getScaleX(), 4.0f);
}

// Widths in no row are drawn from the nearest multiple of 48 px, stretched to the box's own width.
TEST_F(BoxTiling, AWidthInNoRowIsDrawnFromTheNearestTiles) {
    struct Case {
        float width;
        std::vector<int> pieces;
        std::vector<int> covers;
    };
    const float almost288 = 144 * 0.2f;  // the stage unit taken as v · 0.2 rather than (v + v) / 10
    ASSERT_NE(almost288, 28.8f);
    const Case cases[] = {
        {almost288, {144, 144}, {144}},
        {30.0f, {144, 144}, {144}},
        {2.0f, {48}, {}},
        {5.0f, {48}, {}},
        {7.3f, {96}, {}},
        {100.0f, {240, 240, 240, 240, 48}, {240, 480, 720, 960}},
        {120.0f, {240, 240, 240, 240, 240}, {240, 480, 720, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const objBox* box = draw(200, 40, c.width, 4.8f);
        expectPieces(*box, Variant::OneRow, c.pieces, c.covers, false);
        int pixels = 0;
        for (int piece : c.pieces) pixels += piece;
        EXPECT_FLOAT_EQ(box->sprite->getScaleX(), 10 * c.width / static_cast<float>(pixels));
        // The picture spans the box from edge to edge.
        const engine::AffineTransform toBatch = box->sprite->nodeToParentTransform();
        EXPECT_NEAR(toBatch.apply({0, 0}).x, 10 * (200 - c.width / 2), 0.01f);
        EXPECT_NEAR(toBatch.apply({static_cast<float>(pixels), 0}).x, 10 * (200 + c.width / 2), 0.01f);
    }
}

TEST_F(BoxTiling, ABoxWithoutASensibleWidthGetsNoPicture) {
    LogCapture log;
    for (float width : {0.0f, -4.8f, NAN, INFINITY, 1e30f}) {
        SCOPED_TRACE(width);
        log.clear();
        const objBox* box = draw(100, 40, width, 4.8f);
        EXPECT_EQ(box->sprite, nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines().front().find("has no picture"), std::string::npos);
    }
    EXPECT_EQ(batch_->getChildrenCount(), 0u);
}

}  // namespace
