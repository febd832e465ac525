/*
 * Turns one stage record into nodes and reports the rectangle they cover, in the pixel coordinates
 * of the node they are added to. Tiled boxes go through the run's own tiling, other records with a
 * picture become one sprite in the batch, and the rest become drawn shapes among the markers.
 * addRecordPicture tries these in that order, and a null from plainPicture is what sends a record
 * on to addMarker. World units become pixels at ten to one, with y turned over, because world y
 * grows downwards.
 */
#include "editor/RecordPictures.h"

#include <algorithm>
#include <iterator>

#include "data/UtilsImage.h"
#include "data/objBox.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "mechanics/CentredChild.h"
#include "mechanics/ObstacleConstants.h"

namespace editor {

namespace {

using namespace run;

constexpr int kCodeSolid = 1;
constexpr int kHazardCodes[] = {2, 13, 18, 27, 222};  // drawn red where they have no picture
constexpr int kCodeHazard = 2;
constexpr int kCodeSpringPad = 37;
constexpr int kCeilingParam = 100;     // a tiled box's style 100 … 999: it hangs
constexpr int kFloorlessParam = 1000;  // 1000 and up: a floorless box of style − 1000
constexpr int kTiledBoxZ = 20;
constexpr float kSpikesLift = 2.0f;
constexpr float kKickDownLift = 1.7f;
constexpr float kKickLidX = -7.0f;        // pixels, as the run lays the lid
constexpr float kMarkerHalfWidth = 6.0f;  // pixels
constexpr float kGroundLineY = 54.0f;     // world units
constexpr float kFinishLineHeight = 540.0f;

engine::Sprite* frame(const char* name) {
    return engine::Sprite::createWithSpriteFrameName(name);
}

// The parent, for pictures made of a frame and its centred pieces.
engine::Sprite* withCentredChild(engine::Sprite* parent, const char* child, int z = 0) {
    addCentredChild(parent, child, z);
    return parent;
}

// Boxes no higher than the limit are left to plainPicture, which has single frames for some of
// them.
bool isTiled(const PlacedRecord& r) {
    return (r.code == kCodeSolid || r.code == kKindLiftBox) && r.height > kTiledMinHeight;
}

// Works back from the anchor: a picture 40 wide and 20 high, anchored in its middle at (100, 50),
// covers (80, 40) to (120, 60). The width comes from the caller because the first tile of a tiled
// box is narrower than the whole box. Child sprites are not counted.
engine::Rect coveredBy(const engine::Node& picture, float width) {
    const engine::Size size = picture.getContentSize();
    const engine::Vec2 anchor = picture.getAnchorPoint();
    const engine::Vec2 at = picture.getPosition();
    const float height = size.height * picture.getScaleY();
    return engine::Rect(at.x - anchor.x * width, at.y - anchor.y * height, width, height);
}

engine::Rect addTiledBox(const PlacedRecord& r, engine::SpriteBatchNode* batch) {
    // A temporary box in the run's own form, filled only so that UtilsImage can tile it. The
    // reference is dropped when this function returns.
    const engine::RefPtr<objBox> box = engine::makeRef<objBox>();
    // A lift box is also given the solid type; its kind is what sets it apart.
    box->type = kCodeSolid;
    box->kind = r.code == kKindLiftBox ? kKindLiftBox : kKindNone;
    box->x = r.x;
    box->y = r.y;
    box->width = r.width;
    box->height = r.height;
    int style = r.params.empty() ? 0 : r.params[0];
    // The first parameter packs the look and the form together: 1003 is style 3, 102 is style 2
    // hanging from the ceiling, and 5 is plain style 5. A lift box's 102 stays 102, since the
    // ceiling range doesn't apply to it.
    if (style >= kFloorlessParam) {
        style -= kFloorlessParam;
    } else if (style >= kCeilingParam && r.code != kKindLiftBox) {
        box->isCeiling = true;
        style -= kCeilingParam;
    }
    // The style also sets the drawing order, so style 3 is drawn at z 23.
    box->drawZ = style + kTiledBoxZ;
    UtilsImage::addSpritesToBachNode(box.get(), batch);
    // Nothing was tiled, so the caller gets an empty rectangle.
    if (!box->sprite) return engine::Rect();
    // A box of several tiles is as wide as the record; its container is its first tile.
    const engine::Rect tiles = coveredBy(*box->sprite, 10 * r.width);
    // The left edge comes from the record, since the container's position is that of the first
    // tile. Only the vertical extent is taken from the sprite.
    return engine::Rect(10 * (r.x - r.width / 2), tiles.origin.y, tiles.size.width, tiles.size.height);
}

// The run's picture of a record that is no tiled box, with the height it stands at; nullptr for the
// records the run shows as a rectangle or not at all.
engine::Sprite* plainPicture(const PlacedRecord& r, float& y) {
    // A record without parameters counts as having 0.
    const int param = r.params.empty() ? 0 : r.params[0];
    switch (r.code) {
        case kCodeSolid:
            // The sizes are compared exactly, as there is one frame for each of these widths. A
            // box 4.2 wide matches none and is drawn as a rectangle.
            if (r.height == 4.0f && r.width == 4.0f) return frame("img_obj_40.png");
            if (r.height == 4.0f && r.width == 10.0f) return frame("img_obj_100.png");
            if (r.height == 4.0f && r.width == 20.0f) return frame("img_obj_200.png");
            return nullptr;
        case kCodeHazard:
            // The fire picture fits only a width of 4. Other widths return null and end up as a
            // red rectangle.
            return r.width == 4.0f ? withCentredChild(frame("img_obj_fire0.png"), "img_obj_fire1.png")
                                   : nullptr;
        case kKindMovingLeft:
        case kKindMovingRight:
            return frame("img_obj_move.png");
        case kKindDoor:
            return frame("img_obj_door4.png");
        case kKindArrowTrap:
            return withCentredChild(frame("img_obj_arrow0.png"), "img_obj_arrow1.png", -1);
        case kKindOpenSwitch:
        case kKindCloseSwitch:
            return withCentredChild(
                frame(r.code == kKindOpenSwitch ? "img_obj_open.png" : "img_obj_close.png"),
                "img_obj_open1.png");
        case kCodeSpringPad:
            return frame("img_smjump_0.png");
        case kTypeJumpBox: {  // standing on the box's bottom edge, as the run shows it
            engine::Sprite* box = withCentredChild(frame("img_obj_jump0.png"), "img_obj_jump1.png");
            box->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
            // y is the caller's variable, so the shift reaches the final position. A box 2 high
            // centred at 53 gives 54, its bottom edge, which matches the anchor set at the
            // sprite's foot.
            y += r.height / 2;
            return box;
        }
        case kTypeFloorSpikes:
            // Subtracting raises the picture, because world y grows downwards.
            y -= kSpikesLift;
            return frame("img_sting.png");
        case kTypeKickBox: {
            y -= kKickableSpriteLift;
            engine::Sprite* box = frame("img_ob8_3.png");
            engine::Sprite* lid = frame("img_obj_kick1_1.png");
            lid->setAnchorPoint(engine::Vec2(0, 0));
            // Placed by its bottom left corner, in pixels of the box sprite it belongs to.
            lid->setPosition(kKickLidX, 0);
            box->addChild(lid);
            return box;
        }
        case kTypeKickBoxSecondLook:
            y -= kKickableSpriteLift;
            return frame("img_ob8_2.png");
        case kTypeGiftBox:
            return frame("img_giftbox_0.png");
        case kTypeUnkickable:
            y -= kKickableSpriteLift;
            return frame("img_obj_kick1.png");
        case kTypeJumpUpSwitch:
        case kTypeLiftSwitch:
            // Both codes share two looks, and the first parameter decides between them.
            return param < kJumpUpLowParam ? withCentredChild(frame("img_jmpup_0.png"), "img_ob16_6.png", -1)
                                           : withCentredChild(frame("img_ob16_3.png"), "img_ob16_7.png", -1);
        case kTypeKickDown:
            y -= kKickDownLift;
            return withCentredChild(withCentredChild(frame("img_kickdown1.png"), "img_kickdown2.png"),
                                    "img_kickdown3.png");
        case kTypeGuidePoint:
            return frame("img_jg_ef0.png");
        case kTypeFinishBox:
            return frame("img_ui_ed2.png");
        default:
            return nullptr;
    }
}

// Records without a picture of their own: the run's rectangle (red for hazards), a slide area's
// band, the finish line's post.
engine::Rect addMarker(const PlacedRecord& r, engine::Node* markers) {
    const engine::Vec2 at = screenPointOf(r.x, r.y);
    engine::DrawNode* node = engine::DrawNode::create();
    // These two mark only an x position: the record's own y and size are ignored. The finish post
    // rises 540 pixels from the ground line, the slide band 270.
    if (r.code == kTypeFinishLine || r.code == kTypeSlideArea) {
        const bool finish = r.code == kTypeFinishLine;
        const engine::Color4F colour =
            finish ? engine::Color4F{1, 1, 1, 0.9f} : engine::Color4F{0, 0.6f, 1, 0.5f};
        const float top = finish ? kFinishLineHeight : 0.5f * kFinishLineHeight;
        node->drawPolygon({{-kMarkerHalfWidth, 0},
                           {kMarkerHalfWidth, 0},
                           {kMarkerHalfWidth, top},
                           {-kMarkerHalfWidth, top}},
                          colour, 1.0f, engine::Color4F{0, 0, 0, 1});
        // The polygon starts at 0, so putting the node on the ground line makes the shape stand on
        // it.
        node->setPosition(at.x, screenPointOf(0, kGroundLineY).y);
        markers->addChild(node);
        return engine::Rect(at.x - kMarkerHalfWidth, node->getPositionY(), 2 * kMarkerHalfWidth, top);
    }
    {
        const bool hazard =
            std::find(std::begin(kHazardCodes), std::end(kHazardCodes), r.code) != std::end(kHazardCodes);
        const engine::Color4F fill =
            hazard ? engine::Color4F{1, 0, 0, 0.35f} : engine::Color4F{0, 0, 0, 0.25f};
        // Half sizes in pixels, as the polygon is drawn around its centre: a width of 4.8 gives 24
        // to each side, and the returned rectangle is 48 wide.
        const float w = 5.0f * r.width;
        const float h = 5.0f * r.height;
        node->drawPolygon({{-w, -h}, {w, -h}, {w, h}, {-w, h}}, fill, 1.0f, engine::Color4F{0, 0, 0, 1});
        node->setPosition(at);
        markers->addChild(node);
        return engine::Rect(at.x - w, at.y - h, 2 * w, 2 * h);
    }
}

}  // namespace

engine::Rect addRecordPicture(const PlacedRecord& record, engine::SpriteBatchNode* batch,
                              engine::Node* markers) {
    // Must come before plainPicture, which also accepts code 1 and would treat a tall box as one
    // of the low ones.
    if (isTiled(record)) return addTiledBox(record, batch);
    // A copy, because plainPicture may shift the height for the picture while the record stays as
    // it is.
    float y = record.y;
    if (engine::Sprite* picture = plainPicture(record, y)) {
        picture->setPosition(screenPointOf(record.x, y));
        batch->addChild(picture);
        // The rectangle follows the picture's scaled size rather than the record's, so the two can
        // differ.
        return coveredBy(*picture, picture->getContentSize().width * picture->getScaleX());
    }
    return addMarker(record, markers);
}

}  // namespace editor
