/*
 * Keeps one picture's place in a texture and, for a large picture, works out which upright strips
 * of it need drawing. Both create functions lead to the one constructor and return an autoreleased
 * frame. The strips are found on demand from the texture's opacity mask and then kept, so the full
 * search runs at most once per frame.
 */
#include "engine/scene/SpriteFrame.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/Texture2D.h"

namespace engine {

namespace {
constexpr float kMinTrimmedArea = 128.0f * 128.0f;  // texture pixels; smaller pictures are drawn whole
constexpr int kPartWidth = 32;                      // texture pixels
constexpr float kMaxKeptShare = 0.9f;               // parts that keep more than this are not worth it
constexpr int kFilterReach = 1;                     // texels a linear filter reads beyond a sample
}  // namespace

SpriteFrame* SpriteFrame::create(Texture2D* texture, Rect rect, Vec2 offset, Size originalSize,
                                 std::string name) {
    auto* frame = new SpriteFrame(texture, rect, offset, originalSize, std::move(name));
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, std::string name) {
    Size size = texture ? texture->getContentSize() : Size();
    return create(texture, Rect(0, 0, size.width, size.height), Vec2(), size, std::move(name));
}

SpriteFrame::SpriteFrame(Texture2D* texture, Rect rect, Vec2 offset, Size originalSize, std::string name)
    : texture_(texture), rect_(rect), offset_(offset), originalSize_(originalSize), name_(std::move(name)) {}

SpriteFrame::~SpriteFrame() = default;

// Turns the centre offset into a corner: half the trimmed margin plus the offset. An original 100
// wide, trimmed to 60 with an offset of 5, starts at (100 - 60) / 2 + 5 = 25.
Rect SpriteFrame::trimmedRectInOriginal() const {
    float x = (originalSize_.width - rect_.size.width) * 0.5f + offset_.x;
    float y = (originalSize_.height - rect_.size.height) * 0.5f + offset_.y;
    return Rect(x, y, rect_.size.width, rect_.size.height);
}

const std::vector<Rect>& SpriteFrame::visibleParts() const {
    if (!partsKnown_) findVisibleParts();
    return visibleParts_;
}

void SpriteFrame::findVisibleParts() const {
    // partsKnown_ stays false here, so a later call looks again once the mask exists.
    if (!texture_ || texture_->opacity().empty()) return;  // not known yet: drawn whole
    partsKnown_ = true;
    if (rect_.size.width * rect_.size.height < kMinTrimmedArea) return;
    const OpacityMask& mask = texture_->opacity();
    const int left = static_cast<int>(std::floor(rect_.getMinX())),
              right = static_cast<int>(std::ceil(rect_.getMaxX()));
    const int top = static_cast<int>(std::floor(rect_.getMinY())),
              bottom = static_cast<int>(std::ceil(rect_.getMaxY()));
    std::vector<Rect> parts;
    float kept = 0;
    for (int x = left; x < right; x += kPartWidth) {
        // The last column may be narrower: a width of 100 is cut into 32, 32, 32 and 4.
        const int end = std::min(x + kPartWidth, right);
        // The columns this part's pixels may sample, its neighbours' edge texels included.
        const int from = std::max(x - kFilterReach, left), to = std::min(end + kFilterReach, right);
        int first = top;
        while (first < bottom && !mask.anyVisible(from, first, to, first + 1)) ++first;
        if (first == bottom) continue;  // nothing of it shows
        // Needs no lower bound, because the search above found a visible row and this one stops
        // there at the latest.
        int last = bottom - 1;
        while (!mask.anyVisible(from, last, to, last + 1)) --last;
        const int partTop = std::max(first - kFilterReach, top),
                  partBottom = std::min(last + 1 + kFilterReach, bottom);
        Rect part(static_cast<float>(x), static_cast<float>(partTop), static_cast<float>(end - x),
                  static_cast<float>(partBottom - partTop));
        kept += part.size.width * part.size.height;
        // Touching strips with equal rows become one, which keeps the list short. Comparing floats
        // exactly works because the edges were whole numbers before the cast.
        if (!parts.empty() && parts.back().getMaxX() == part.getMinX() &&
            parts.back().origin.y == part.origin.y && parts.back().size.height == part.size.height) {
            parts.back().size.width += part.size.width;
        } else {
            parts.push_back(part);
        }
    }
    // Otherwise the list stays empty, which means whole: for a picture of 40000 pixels, strips
    // covering 30000 are used and strips covering 38000 are not.
    if (kept <= kMaxKeptShare * rect_.size.width * rect_.size.height) visibleParts_ = std::move(parts);
}

}  // namespace engine
