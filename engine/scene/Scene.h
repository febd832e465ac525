#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what is on screen: the design area, 960 × 640, origin bottom left.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace engine
