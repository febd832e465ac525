#include "engine/scene/SpriteFrame.h"

#include <utility>

#include "engine/scene/Texture2D.h"

namespace engine {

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

Rect SpriteFrame::trimmedRectInOriginal() const {
    float x = (originalSize_.width - rect_.size.width) * 0.5f + offset_.x;
    float y = (originalSize_.height - rect_.size.height) * 0.5f + offset_.y;
    return Rect(x, y, rect_.size.width, rect_.size.height);
}

}  // namespace engine
