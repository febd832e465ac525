#include "mechanics/CentredChild.h"

#include "engine/scene/Sprite.h"

engine::Sprite* addCentredChild(engine::Sprite* parent, const char* frameName, int z) {
    engine::Sprite* child = engine::Sprite::createWithSpriteFrameName(frameName);
    const engine::Size size = parent->getContentSize();
    child->setPosition(size.width / 2, size.height / 2);
    parent->addChild(child, z);
    return child;
}
