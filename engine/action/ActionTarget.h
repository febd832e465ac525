#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// What an action moves: the part of a node that actions read and write. The node tree implements it,
// so the actions and their clock sit below the tree and know nothing of it.
class ActionTarget : public Ref {
public:
    virtual Vec2 getPosition() const = 0;
    virtual void setPosition(Vec2 position) = 0;
    virtual float getScaleX() const = 0;
    virtual float getScaleY() const = 0;
    virtual void setScaleX(float scaleX) = 0;
    virtual void setScaleY(float scaleY) = 0;
    virtual float getRotation() const = 0;
    virtual void setRotation(float degrees) = 0;
    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual std::uint8_t getOpacity() const = 0;
    virtual void setOpacity(std::uint8_t opacity) = 0;
    // One frame of an animation (a sprite frame, held as an engine object); a target without
    // pictures ignores it.
    virtual void setDisplayFrameObject(Ref* frame) = 0;

protected:
    ActionTarget() = default;
};

}  // namespace engine
