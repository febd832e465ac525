#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/QuadBatch.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// A nine-slice picture stretched to any content size: the corners keep their size, the edges
// stretch along one axis and the centre along both. The cap insets are the centre part of the
// picture (pixels, origin top left of the original picture); an empty rectangle means the middle
// third. A size smaller than the two caps shrinks the caps. A trimmed sheet frame is stretched
// from its trimmed part. Drawn in one draw call.
class NineSliceSprite : public Node {
public:
    static NineSliceSprite* create(const std::string& imagePath, Rect capInsets);
    static NineSliceSprite* createWithSpriteFrameName(const std::string& frameName, Rect capInsets);
    static NineSliceSprite* createWithSpriteFrame(SpriteFrame* frame, Rect capInsets);
    ~NineSliceSprite() override;
    bool init() override;

    void setPreferredSize(Size size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    void setCapInsets(Rect capInsets) { capInsets_ = capInsets; }
    Rect getCapInsets() const { return capInsets_; }
    // The picture's own size; the content size until another is set.
    Size getOriginalSize() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    NineSliceSprite() = default;

private:
    static NineSliceSprite* createWithFrameOrNothing(SpriteFrame* frame, Rect capInsets);
    // The centre part in the trimmed picture's pixels.
    Rect centreInPicture() const;

    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
    QuadBatch quads_;
};

}  // namespace engine
