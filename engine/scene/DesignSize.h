#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// The size every scene is laid out in, whatever the screen: the views scale it to the window.
inline constexpr float kDesignWidth = 960.0f;
inline constexpr float kDesignHeight = 640.0f;

constexpr Size designSize() {
    return Size(kDesignWidth, kDesignHeight);
}

}  // namespace engine
