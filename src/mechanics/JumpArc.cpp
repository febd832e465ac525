#include "mechanics/JumpArc.h"

using namespace run;

float JumpArc::spriteY(const Table& table, int frame, float startY, float& radians) {
    const int entries = static_cast<int>(table.heights.size());
    if (frame < entries) {
        radians = table.angles.empty() ? 0.0f : table.angles[frame] * kNormalJumpRadians;
        return startY + table.heights[frame];
    }
    radians = 0.0f;
    return startY - static_cast<float>(frame - entries) * kFallPerFrame;
}
