/*
 * Cuts the picture and the node's content size into matching 3 by 3 grids and draws one quad for
 * each cell that has area. The factories all end in createWithFrameOrNothing, which accepts a null
 * frame and then gives a node of zero size that draws nothing. The cuts are worked out again in
 * each draw, so a new size, colour or set of insets shows at the next one.
 */
#include "engine/scene/NineSliceSprite.h"

#include <algorithm>

#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {

constexpr Vec2 kCentreAnchor(0.5f, 0.5f);
constexpr int kSlices = 3;

// Where one axis is cut: in the picture (pixels) and in the node (the stretched size).
struct AxisCuts {
    // Slice i runs from entry i to entry i + 1 in both arrays, so the two must be read with the
    // same index.
    float picture[kSlices + 1];
    float node[kSlices + 1];
};

// `low` and `high` are the ends of the centre part in the picture; the caps keep their length
// unless the target is shorter than both together.
AxisCuts cutAxis(float pictureLength, float low, float high, float targetLength) {
    float lowCap = low;
    float highCap = pictureLength - high;
    float caps = lowCap + highCap;
    // With a picture of 30 cut at 10 and 20, a target of 100 gives node cuts 0, 10, 90, 100. A
    // target of 10 is less than the caps' 20, so both halve and the cuts are 0, 5, 5, 10, with no
    // centre. The test against zero guards the division when there are no caps and the target is
    // negative.
    if (caps > targetLength && caps > 0) {
        float shrink = targetLength / caps;
        lowCap *= shrink;
        highCap *= shrink;
    }
    return AxisCuts{{0, low, high, pictureLength}, {0, lowCap, targetLength - highCap, targetLength}};
}

}  // namespace

NineSliceSprite* NineSliceSprite::createWithFrameOrNothing(SpriteFrame* frame, Rect capInsets) {
    auto* sprite = new NineSliceSprite();
    // The frame must be set before init, which takes the content size from it.
    sprite->frame_ = frame;
    sprite->capInsets_ = capInsets;
    sprite->init();
    sprite->autorelease();
    return sprite;
}

NineSliceSprite* NineSliceSprite::create(const std::string& imagePath, Rect capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(imagePath);
    // A picture that fails to load still gives a node, just an empty one.
    return createWithFrameOrNothing(texture ? SpriteFrame::createWithTexture(texture, imagePath) : nullptr,
                                    capInsets);
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& frameName, Rect capInsets) {
    return createWithFrameOrNothing(SpriteFrameCache::getInstance()->spriteFrameByName(frameName), capInsets);
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame, Rect capInsets) {
    return createWithFrameOrNothing(frame, capInsets);
}

NineSliceSprite::~NineSliceSprite() = default;

bool NineSliceSprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(kCentreAnchor);
    setContentSize(getOriginalSize());
    return true;
}

Size NineSliceSprite::getOriginalSize() const {
    return frame_ ? frame_->getOriginalSize() : Size();
}

// Needs a frame; draw checks for one before calling.
Rect NineSliceSprite::centreInPicture() const {
    Size picture = frame_->getRect().size;
    // One side of zero or less is enough to choose the thirds: a 90 by 60 picture gets a centre of
    // 30 by 20 at (30, 20).
    if (capInsets_.size.width <= 0 || capInsets_.size.height <= 0) {
        return Rect(picture.width / 3, picture.height / 3, picture.width / 3, picture.height / 3);
    }
    // The insets are measured on the original picture; the texture holds only its trimmed part.
    Rect trimmed = frame_->trimmedRectInOriginal();
    float trimLeft = trimmed.getMinX();
    // The trimmed rectangle counts y from the bottom and the insets from the top. With an original
    // height of 100 and a trimmed top edge at 90, 10 rows are gone, so an inset at 25 becomes 15.
    float trimTop = frame_->getOriginalSize().height - trimmed.getMaxY();
    float left = std::clamp(capInsets_.getMinX() - trimLeft, 0.0f, picture.width);
    float top = std::clamp(capInsets_.getMinY() - trimTop, 0.0f, picture.height);
    // Clamping from `left` upwards keeps the centre's width from going negative when the insets
    // lie outside the trimmed part.
    float right = std::clamp(capInsets_.getMaxX() - trimLeft, left, picture.width);
    float bottom = std::clamp(capInsets_.getMaxY() - trimTop, top, picture.height);
    return Rect(left, top, right - left, bottom - top);
}

void NineSliceSprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Texture2D* texture = frame_ ? frame_->getTexture() : nullptr;
    if (!texture) return;
    Rect source = frame_->getRect();
    Rect centre = centreInPicture();
    Size size = getContentSize();
    AxisCuts columns = cutAxis(source.size.width, centre.getMinX(), centre.getMaxX(), size.width);
    // Rows are cut from the top in the picture and drawn from the top down in the node.
    AxisCuts rows = cutAxis(source.size.height, centre.getMinY(), centre.getMaxY(), size.height);
    Color4B color = QuadBatch::tint(getColor(), getOpacity());

    quads_.clear();
    for (int row = 0; row < kSlices; ++row) {
        // Turns a distance from the top into the node's upward y: at height 100 with a top cap of
        // 10, row 0 spans y 90 to 100.
        float nodeTop = size.height - rows.node[row];
        float nodeHeight = rows.node[row + 1] - rows.node[row];
        float pictureHeight = rows.picture[row + 1] - rows.picture[row];
        for (int column = 0; column < kSlices; ++column) {
            float nodeWidth = columns.node[column + 1] - columns.node[column];
            float pictureWidth = columns.picture[column + 1] - columns.picture[column];
            // Slices are empty when an inset reaches the picture's edge or the caps were shrunk to
            // meet.
            if (nodeWidth <= 0 || nodeHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) continue;
            Rect nodeRect(columns.node[column], nodeTop - nodeHeight, nodeWidth, nodeHeight);
            // The cuts count from the frame's corner, so the frame's place in its sheet is added.
            Rect textureRect(source.getMinX() + columns.picture[column], source.getMinY() + rows.picture[row],
                             pictureWidth, pictureHeight);
            quads_.add(nodeRect, textureRect, texture->getContentSize(), false, color, nodeToWorld);
        }
    }
    quads_.draw(renderer, texture);
}

}  // namespace engine
