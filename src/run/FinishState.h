#pragma once

// The stage's end: the finish line, the final kick, the finish box and the camera's walk to it.
struct FinishState {
    bool isFinishing = false;
    bool isFinishKicked = false;
    bool isStageOver = false;
    float finishLineX = 0.0f;
    float finishKickX = 0.0f;
    float finishBoxY = 0.0f;
    float finishLayerY = 0.0f;
    float finishCameraStep = 0.0f;
};
