#pragma once

#include <box2d/box2d.h>

#include <memory>

#include "data/objBox.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"

// The Box2D world and the stage records in it: the obstacles, the kickable objects, the ground body,
// how far ahead the stage is built, and the tag of the last spring.
struct PhysicsWorld {
    std::unique_ptr<b2World> world;
    engine::RefPtr<engine::Array> boxes;
    engine::RefPtr<engine::Array> kickObjs;
    engine::RefPtr<objBox> bottomBox;
    float bottomNextX = 0.0f;
    int jumpBoxTag = 12345;
};
