#pragma once

class objBox;

// The courier's moves beyond his own state: the high jump of a jump box, the spring jump, and where
// the last kick began.
struct MoveState {
    const objBox* highJumpBox = nullptr;  // borrowed from the physics world's boxes
    float highJumpGravity = 3499.9998f;   // px/s², just under 3500
    float highJumpSpeed = 1400.0f;        // px/s
    bool isHighJump = false;
    bool isSpringJump = false;
    bool isSpringReady = false;
    float kickStartX = 0.0f;
};
