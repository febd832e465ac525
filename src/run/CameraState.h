#pragma once

// The camera's height: the courier's standing surface against the height above which the view rises.
struct CameraState {
    float cameraRaiseY = 25.0f;
    float standSurfaceY = 25.0f;
    float cameraTargetY = 0.0f;  // pixels: 0 or −300
};
