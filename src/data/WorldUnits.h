#pragma once

// The physics world measures in world units of 10 design pixels; y points up in the world and down on
// the screen.
constexpr float kPixelsPerWorldUnit = 10.0f;
