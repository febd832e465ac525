#pragma once

// A death and the restart after it: the attempt's deaths, the fall and its hazard, the failure marker,
// the package chase, and the restart's guard.
struct DeathState {
    int dieCount = 0;
    bool isDie = false;
    bool isDieAniDone = false;
    bool isDieSettled = false;
    bool isHazardDeath = false;
    bool isHazardHit = false;
    float hazardY = 0.0f;
    float deadPosX = -1.0f;  // pixels; −1 none
    bool isRestartReady = false;
    bool isRestartLocked = false;
    bool isTracePackage = false;
    float traceSpeedX = 0.0f;  // world units per frame
    float traceSpeedY = 0.0f;
};
