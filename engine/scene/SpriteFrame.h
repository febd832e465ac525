#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Texture2D;

// A picture inside a texture. Sheets trim the transparent border off each picture: `rect` is the
// trimmed part in the texture (pixels, origin top left), `originalSize` the picture before trimming
// and `offset` the centre of the trimmed part minus the centre of the original (pixels, y up).
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, Rect rect, Vec2 offset, Size originalSize,
                               std::string name = {});
    // The whole texture as one untrimmed frame.
    static SpriteFrame* createWithTexture(Texture2D* texture, std::string name = {});
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }
    // Sheets pack every frame upright.
    bool isRotated() const { return false; }
    // The frame name in its sheet (or the image path); for log lines.
    const std::string& getName() const { return name_; }

    // Where the trimmed part lies inside the original picture, in node space (origin bottom left).
    Rect trimmedRectInOriginal() const;

    // For a large picture with wide transparent stretches inside its trimmed rectangle (a skyline):
    // the parts of `rect` (texture pixels) that must be drawn, in columns cut to the rows between
    // their first and last visible pixel, with one pixel to spare on every side for a linear filter.
    // Drawing them shows exactly what drawing `rect` shows. Empty: draw `rect` whole.
    const std::vector<Rect>& visibleParts() const;

private:
    void findVisibleParts() const;

    SpriteFrame(Texture2D* texture, Rect rect, Vec2 offset, Size originalSize, std::string name);

    RefPtr<Texture2D> texture_;
    Rect rect_;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
    mutable std::vector<Rect> visibleParts_;
    mutable bool partsKnown_ = false;  // found once the texture knows its pixels
};

}  // namespace engine
