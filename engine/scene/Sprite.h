#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class QuadBatch;
class Texture2D;

// A picture: an image file or a sheet frame. The content size is the frame's original (untrimmed)
// size and the trimmed part is drawn at its offset, so trimming never moves a picture. Colour and
// opacity tint the picture. Outside a batch a sprite is one draw call; inside a SpriteBatchNode the
// batch draws it. A sprite whose picture cannot be found is empty (size 0, draws nothing).
class Sprite : public Node {
public:
    // No picture: a container for other sprites.
    static Sprite* create();
    // An image file, relative to the asset root ("images/...").
    static Sprite* create(const std::string& imagePath);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame of a loaded sheet, by its name in the sheet.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    ~Sprite() override;
    bool init() override;

    // Shows another frame; the content size becomes the frame's original size.
    void setDisplayFrame(SpriteFrame* frame);
    SpriteFrame* displayFrame() const { return frame_.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_.get() == frame; }
    // Frame animation: `frame` is a SpriteFrame.
    void setDisplayFrameObject(Ref* frame) override;
    Texture2D* getTexture() const;

    // Mirrors the picture left to right inside its content box.
    void setFlipX(bool flipX) { flipX_ = flipX; }
    bool isFlipX() const { return flipX_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    // Adds this sprite's own quad (nothing without a picture) for a batch.
    void addQuadTo(QuadBatch& quads, const AffineTransform& nodeToWorld) const;

    // A batch drawing this sprite reports a picture from a foreign texture once per frame change.
    bool takeForeignTextureReport();

protected:
    Sprite() = default;

private:
    // The picture's rectangle in node space.
    Rect quadRect() const;

    RefPtr<SpriteFrame> frame_;
    bool flipX_ = false;
    bool foreignTextureReported_ = false;
};

}  // namespace engine
