// Tiled boxes: the picture of a box of any listed width, made of the sheet's five tile widths (48, 96,
// 144, 192 and 240 px) laid left to right, with a narrow cover over every seam. One-row boxes use the
// object tiles; taller boxes use the ground tiles, hanging from their bottom edge or standing with a
// bottom strip that reaches down to the ground line.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "data/UtilsImage.h"
#include "data/WorldUnits.h"
#include "data/objBox.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

namespace {

constexpr int kMaxPieces = 4;
constexpr int kWidestTile = 240;  // pixels
constexpr int kNarrowPiece = 24;  // pixels: the ground set's piece for 2.4-wide hanging boxes
constexpr int kRowStep = 48;      // every listed width is a multiple of 48 px
constexpr float kOneRowHeight = 4.8f;
constexpr float kHangingTopY = -30.0f;     // a box whose top is this high (or higher) hangs
constexpr float kStandingTileLift = 3.1f;  // standing boxes' tiles start 31 px above the box top
constexpr float kGroundLineY = 540.0f;     // pixels from the top: world y 54
constexpr int kNarrowBoxWidth = 48;  // pixels: such a box gets the strip only when it reaches the ground

// Pieces, left to right, of each listed box width. A cover sits on every seam.
struct PieceRow {
    float width;             // world units, exactly as the stage loader makes them
    int pieces[kMaxPieces];  // pixels; 0 ends the row
};
constexpr PieceRow kPieceTable[] = {
    {2.4f, {24}},  // hanging boxes only: the ground set's 24-px piece
    {4.8f, {48}},
    {9.6f, {96}},
    {14.4f, {144}},
    {19.2f, {192}},
    {24.0f, {240}},
    {28.8f, {144, 144}},
    {33.6f, {240, 96}},
    {38.4f, {192, 192}},
    {43.2f, {240, 192}},
    {48.0f, {240, 240}},
    {52.8f, {240, 240, 48}},
    {57.6f, {240, 240, 96}},
    {62.4f, {240, 240, 144}},
    {67.2f, {240, 240, 192}},
    {72.0f, {240, 240, 240}},
    {76.8f, {240, 240, 240, 48}},
    {81.6f, {240, 240, 240, 96}},
    {86.4f, {240, 240, 240, 144}},
    {91.2f, {240, 240, 240, 192}},
    {96.0f, {240, 240, 240, 240}},
};
constexpr float kNarrowPieceWidth = 2.4f;
constexpr int kWidestRowPixels = 960;
// The widest box a stage file can hold (the loader's limit of 100,000 file units); wider is no box.
constexpr float kWidestPicture = 200000.0f;

enum class Variant { OneRow, Hanging, Standing };

// A lift gate rises when its switch is kicked. Standing tiles reach down to the ground whatever the
// box's height, so a raised gate drawn standing would still look closed; it hangs from its bottom edge.
constexpr int kKindLiftGate = 45;

struct TileSet {
    const char* tileFormat;  // one %d: the tile width in pixels
    const char* cover;
};
constexpr TileSet kObjectTiles{"img_obj_%d.png", "img_obj_cov.png"};
constexpr TileSet kGroundTiles{"img_%d.png", "img_cov.png"};

Variant variantOf(const objBox& box) {
    if (box.height == kOneRowHeight) return Variant::OneRow;
    if (box.isCeiling || box.kind == kKindLiftGate || box.y - box.height / 2 <= kHangingTopY)
        return Variant::Hanging;
    return Variant::Standing;
}

// Where the pieces' anchors sit, as a fraction of the tile height: the centre line of a one-row box,
// the bottom edge of a hanging one, the top of a standing one.
float anchorYOf(Variant variant) {
    switch (variant) {
        case Variant::OneRow:
            return 0.5f;
        case Variant::Hanging:
            return 0.0f;
        case Variant::Standing:
            return 1.0f;
    }
    return 0.5f;
}

// Screen y of the anchor line.
float anchorScreenY(const objBox& box, Variant variant) {
    switch (variant) {
        case Variant::OneRow:
            return 640.0f - 10.0f * box.y;
        case Variant::Hanging:
            return 640.0f - 10.0f * (box.y + box.height / 2);
        case Variant::Standing:
            return 640.0f - 10.0f * (box.y - box.height / 2 - kStandingTileLift);
    }
    return 640.0f - 10.0f * box.y;
}

void appendRow(const PieceRow& row, std::vector<int>& pieces) {
    for (int piece : row.pieces) {
        if (piece > 0) pieces.push_back(piece);
    }
}

const PieceRow* rowOfPixels(int pixels) {
    for (const PieceRow& row : kPieceTable) {
        if (row.width != kNarrowPieceWidth && std::lround(row.width * kPixelsPerWorldUnit) == pixels)
            return &row;
    }
    return nullptr;
}

// The pieces of a box and the horizontal stretch that makes them as wide as the box.
struct Tiling {
    std::vector<int> pieces;
    float stretch = 1.0f;
    int pixels() const {
        int sum = 0;
        for (int piece : pieces) sum += piece;
        return sum;
    }
};

// A listed width takes its row. Any other width is drawn as the nearest multiple of 48 px (at least
// one 48-px tile; beyond 960 px more 240-px tiles lead), stretched to the box's own width, so that the
// picture always covers the body.
Tiling tilingFor(float width, Variant variant) {
    Tiling tiling;
    for (const PieceRow& row : kPieceTable) {
        if (width != row.width) continue;
        if (row.width == kNarrowPieceWidth && variant != Variant::Hanging) break;
        appendRow(row, tiling.pieces);
        return tiling;
    }
    const float pixels = 10.0f * width;
    if (!(pixels > 0.0f) || pixels > kWidestPicture) return tiling;
    int nearest = kRowStep * static_cast<int>(std::max(1L, std::lround(pixels / kRowStep)));
    while (nearest > kWidestRowPixels) {
        tiling.pieces.push_back(kWidestTile);
        nearest -= kWidestTile;
    }
    appendRow(*rowOfPixels(nearest), tiling.pieces);
    tiling.stretch = pixels / static_cast<float>(tiling.pixels());
    return tiling;
}

engine::Sprite* tileSprite(const TileSet& tiles, int piece) {
    if (piece == kNarrowPiece) return engine::Sprite::createWithSpriteFrameName("img_ground0_0a.png");
    char name[32];
    std::snprintf(name, sizeof name, tiles.tileFormat, piece);
    return engine::Sprite::createWithSpriteFrameName(name);
}

// The strip under a standing box, from the tiles' top down to the ground line.
void addBottomStrip(engine::Sprite* container, const objBox& box, float tileHeight, int pixels) {
    const bool reachesGround = (box.y + box.height / 2) * kPixelsPerWorldUnit >= kGroundLineY;
    if (pixels == kNarrowBoxWidth && !reachesGround) return;
    engine::Sprite* strip = engine::Sprite::createWithSpriteFrameName("img_bot.png");
    strip->setAnchorPoint(engine::Vec2(0, 0));
    const float tilesTop = 10.0f * (box.y - box.height / 2 - kStandingTileLift);
    strip->setPosition(0, tileHeight - (kGroundLineY - tilesTop));
    if (pixels != kWidestTile) strip->setScaleX(static_cast<float>(pixels) / kWidestTile);
    container->addChild(strip);
}

}  // namespace

void UtilsImage::addSpritesToBachNode(objBox* box, engine::SpriteBatchNode* batch) {
    box->isDrawn = true;
    const Variant variant = variantOf(*box);
    const Tiling tiling = tilingFor(box->width, variant);
    if (tiling.pieces.empty()) {
        engine::log("box at (%g, %g) of width %g has no picture", box->x, box->y, box->width);
        return;
    }
    const TileSet& tiles = variant == Variant::OneRow ? kObjectTiles : kGroundTiles;
    const float anchorY = anchorYOf(variant);

    engine::Sprite* container = tileSprite(tiles, tiling.pieces.front());
    const float tileHeight = container->getContentSize().height;
    const float childY = anchorY * tileHeight;
    if (tiling.pieces.size() == 1) {
        container->setAnchorPoint(engine::Vec2(0.5f, anchorY));
        container->setPosition(10.0f * box->x, anchorScreenY(*box, variant));
    } else {
        container->setAnchorPoint(engine::Vec2(0.0f, anchorY));
        container->setPosition(10.0f * (box->x - box->width / 2), anchorScreenY(*box, variant));
    }
    if (tiling.stretch != 1.0f) container->setScaleX(tiling.stretch);

    std::vector<float> seams;
    float pieceX = static_cast<float>(tiling.pieces.front());
    for (std::size_t i = 1; i < tiling.pieces.size(); ++i) {
        engine::Sprite* piece = tileSprite(tiles, tiling.pieces[i]);
        piece->setAnchorPoint(engine::Vec2(0.0f, anchorY));
        piece->setPosition(pieceX, childY);
        container->addChild(piece);
        seams.push_back(pieceX);
        pieceX += static_cast<float>(tiling.pieces[i]);
    }
    for (float seam : seams) {
        engine::Sprite* cover = engine::Sprite::createWithSpriteFrameName(tiles.cover);
        cover->setAnchorPoint(engine::Vec2(0.5f, anchorY));
        cover->setPosition(seam, childY);
        container->addChild(cover);
    }
    if (variant == Variant::Standing) addBottomStrip(container, *box, tileHeight, tiling.pixels());

    box->sprite = container;
    batch->addChild(container, box->drawZ);
}
