/*
 * Shows one sprite frame as a node, either in its own draw call or as quads added to a batch.
 * Every factory builds an empty sprite with create() and gives it a frame through setDisplayFrame,
 * the one place where the frame changes, so the content size and the report flag change with it.
 * Both drawing paths take their placement from quadRect and the same tint. They differ in that
 * draw sends the whole trimmed rectangle, while addQuadTo may split it into the frame's visible
 * parts.
 */
#include "engine/scene/Sprite.h"

#include "engine/scene/QuadBatch.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {

constexpr Vec2 kCentreAnchor(0.5f, 0.5f);

Sprite* withFrame(Sprite* sprite, SpriteFrame* frame) {
    // Without a frame the sprite is still returned, empty, so callers get a usable node and not
    // null.
    if (frame) sprite->setDisplayFrame(frame);
    return sprite;
}

}  // namespace

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    sprite->init();
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& imagePath) {
    Texture2D* texture = TextureCache::getInstance()->addImage(imagePath);
    return withFrame(create(), texture ? SpriteFrame::createWithTexture(texture, imagePath) : nullptr);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return withFrame(create(), texture ? SpriteFrame::createWithTexture(texture) : nullptr);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return withFrame(create(), frame);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return withFrame(create(), SpriteFrameCache::getInstance()->spriteFrameByName(frameName));
}

Sprite::~Sprite() = default;

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(kCentreAnchor);
    return true;
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    // Null keeps the current picture. Setting the same frame again changes nothing, so a content
    // size set by hand in the meantime survives.
    if (!frame || frame == frame_.get()) return;
    frame_ = frame;
    // The new frame may come from another texture, so a batch may report this sprite again.
    foreignTextureReported_ = false;
    setContentSize(frame->getOriginalSize());
}

void Sprite::setDisplayFrameObject(Ref* frame) {
    // An object of another type casts to null, which setDisplayFrame ignores.
    setDisplayFrame(dynamic_cast<SpriteFrame*>(frame));
}

Texture2D* Sprite::getTexture() const {
    return frame_ ? frame_->getTexture() : nullptr;
}

Rect Sprite::quadRect() const {
    // Needs a frame; both callers return early when there is no texture, which covers a missing
    // frame.
    Rect rect = frame_->trimmedRectInOriginal();
    // Mirrors the trimmed part's place in the content box: with a width of 100, a part from x 10
    // to 40 moves to 60 to 90. makeQuad mirrors only the picture inside the quad, so a flipped
    // sprite needs both.
    if (flipX_) rect.origin.x = getContentSize().width - rect.getMaxX();
    return rect;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Texture2D* texture = getTexture();
    if (!texture) return;
    Vertex corners[QuadBatch::kVerticesPerQuad];
    QuadBatch::makeQuad(corners, quadRect(), frame_->getRect(), texture->getContentSize(), flipX_,
                        QuadBatch::tint(getColor(), getOpacity()), nodeToWorld);
    QuadBatch::drawQuad(renderer, texture, corners);
}

// In a batch a large picture gives only its visible parts (the batch stays one draw call).
void Sprite::addQuadTo(QuadBatch& quads, const AffineTransform& nodeToWorld) const {
    Texture2D* texture = getTexture();
    if (!texture) return;
    const Color4B tint = QuadBatch::tint(getColor(), getOpacity());
    const Rect nodeRect = quadRect();
    const std::vector<Rect>& parts = frame_->visibleParts();
    // An empty list means that the frame is not split, so the whole rectangle goes in as one quad.
    if (parts.empty()) {
        quads.add(nodeRect, frame_->getRect(), texture->getContentSize(), flipX_, tint, nodeToWorld);
        return;
    }
    for (const Rect& part : parts) {
        // The part serves both as the area to place and as the texture area to show. The flip goes
        // to both calls: one puts the part on the mirrored side, the other mirrors its pixels.
        quads.add(QuadBatch::partInNode(nodeRect, frame_->getRect(), part, flipX_), part,
                  texture->getContentSize(), flipX_, tint, nodeToWorld);
    }
}

// Asking uses the report up: the first call after a frame change returns true, later ones false.
bool Sprite::takeForeignTextureReport() {
    if (foreignTextureReported_) return false;
    foreignTextureReported_ = true;
    return true;
}

}  // namespace engine
