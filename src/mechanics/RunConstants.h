#pragma once

#include <cstdint>

// Numbers of the run that more than one run file uses. World units are 10 design pixels, y downward.

namespace run {

// --- The physics step ----------------------------------------------------------------------------
constexpr float kWorldStep = 0.017f;  // seconds per world step; two steps per running frame
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 2;

// --- The courier -----------------------------------------------------------------------------------
constexpr float kRunStepPerFrame = 0.9f;  // world units added to the courier's x every running frame
constexpr float kSinkSpeed = 40.0f;       // world units per second, downward, set every frame
constexpr float kStartX = -5.2f;          // world units: a stage starts off the left edge
constexpr float kStartY = 51.235f;
constexpr float kCourierWidth = 4.0f;
constexpr float kStandHeight = 4.5f;
constexpr float kSlideHeight = 1.0f;
constexpr float kStandUpRise = 1.75f;  // half the height difference: the feet stay where they were
constexpr float kCourierDensity = 0.7f;
constexpr float kFallPerFrame = 25.0f;              // pixels per frame once a jump table has run out
constexpr float kNormalJumpRadians = 0.0174533f;    // degrees → radians, normal jump tables
constexpr float kHighJumpRadians = 0.01745329252f;  // degrees → radians, high jump
constexpr int kJumpGraceFrames = 2;  // frames after take-off in which a landing cannot end a jump

// --- Camera and the ground under the courier ---------------------------------------------------------
constexpr float kCameraFollowX = 20.0f;     // from this world x on the courier stays at screen x 200
constexpr float kCameraHighY = -300.0f;     // gameLayer y while the courier stands high up
constexpr float kCameraDownStep = 5.0f;     // pixels per frame
constexpr float kCameraUpStep = 10.0f;      // pixels per frame
constexpr float kCameraTopLimitY = -30.0f;  // above this world y the camera target stays as it is
constexpr float kStandStartY = 25.0f;       // start of standSurfaceY and cameraRaiseY
constexpr float kGroundLead = 28.0f;        // the ground's centre is 48 − 20 ahead of the courier
constexpr float kDrawHorizonLead = 76.0f;   // bottomNextX = courier x + 76
constexpr float kGroundPitch = 295.0f;      // pixels: the width of one ground strip, their step at the start

// --- Contact classes -------------------------------------------------------------------------------
constexpr float kSideNormalX = 0.9f;         // n.x at or above: the other body is ahead
constexpr float kVerticalNormal = 0.707f;    // |n.y| beyond: above (head) or below (landing)
constexpr float kSideTopMargin = 0.5f;       // a side point this far below a box top is a side hit
constexpr float kAutoImmunityMargin = 1.5f;  // auto-play ignores hits until 1.5 past the failure x

// --- The jump guide --------------------------------------------------------------------------------
constexpr float kGuideWindow = 3.0f;      // a take-off within ±3 of the guide is graded
constexpr float kGuideOnTime = 1.0f;      // within ±1 it is on time
constexpr float kGuideStale = 20.0f;      // a guide this far behind is dropped before grading
constexpr float kGuideMarkWidth = 56.0f;  // pixels
constexpr float kGuideMarkHeight = 840.0f;
constexpr float kGuideAreaOffset = 0.4f;   // a guide's jump area lies 0.4 before its x
constexpr float kGuideMatchSlack = 1e-3f;  // rounding of x to pixels and back, within a guide's match
constexpr float kGuideMarkBehind = 20.0f;  // marks behind courier x − 20 go
constexpr float kGuideMarkAhead = 25.0f;   // stages 11 to 20: marks go at courier x + 25
constexpr float kGuidePassReach = 85.0f;   // a mark grows once within L + 85
constexpr float kGuideGrowSeconds = 0.2f;

// --- Frames of the run -------------------------------------------------------------------------------
constexpr int kLookCount = 4;  // battered looks 1 … 4 after deaths
constexpr float kRunFrameSeconds = 0.05f;
constexpr float kKickFrameSeconds = 0.02f;
constexpr float kKickRecoverSeconds = 0.1f;
constexpr int kKickHoldFrames = 11;  // the kick's last picture is held for eleven frames

// --- Touch regions, design pixels (origin bottom left) -----------------------------------------------
constexpr float kPauseMaxX = 150.0f;
constexpr float kPauseMinY = 500.0f;
constexpr float kJumpMaxX = 480.0f;
constexpr float kSlideMinX = 596.0f;
constexpr float kSlideMaxX = 816.0f;
constexpr float kSlideMaxY = 100.0f;
constexpr int kNoTouch = -1;

// --- Stage music --------------------------------------------------------------------------------------
constexpr float kMusicCheckX = 96.0f;  // the music check counts frames past this world x
constexpr int kMusicCheckFrames = 4;

// --- Node tags ---------------------------------------------------------------------------------------
constexpr int kTagPadBurst = 800;     // auto-jump pad: the burst child
constexpr int kTagKickDownTop = 801;  // kick-down box: the part that falls when run into
constexpr int kTagKickDownBase = 802;
constexpr int kTagAutoCountPanel = 803;
constexpr int kTagAutoItem = 1000;
constexpr int kTagGroundFill = 1006;
constexpr int kTagGroundEdge = 1007;
constexpr int kTagResultPopup = 1100;
constexpr int kTagPausePopup = 1101;
constexpr int kTagDyingCourier = 1102;
constexpr int kTagFlyingPackage = 1103;
constexpr int kTagCurtainTop = 1104;
constexpr int kTagCurtainBottom = 1105;
constexpr int kTagCurtainImage1 = 1106;
constexpr int kTagCurtainImage2 = 1107;
constexpr int kTagLeftPackage = 1108;
constexpr int kTagFailureMarker = 1109;
constexpr int kTagAutoIndicator = 1110;
constexpr int kTagEvilTalkLabel = 1120;
constexpr int kTagPcTalkLabel = 1121;
constexpr int kTagEvilTalkBox = 1122;
constexpr int kTagPcTalkBox = 1123;

// --- Obstacles ---------------------------------------------------------------------------------------
constexpr int kTypeCourier = 0;
constexpr int kTypeSolid = 1;
constexpr int kTypeHazard = 2;
constexpr int kKindSpringPad = 37;
constexpr std::int16_t kObstacleGroup = -5;  // obstacles never collide with each other

// --- Jump trajectories: height above the take-off sprite y (pixels, up) and body angle (degrees),
// indexed by the frame of the jump.
inline constexpr float jumpPY[24] = {32,  50,  66, 77, 85, 92, 99, 102, 104, 105, 105, 104,
                                     103, 101, 98, 95, 89, 83, 75, 64,  51,  37,  18,  0};
inline constexpr float jumpANGLE[24] = {11.25f,  22.5f,  33.75f,  45,  56.25f,  67.5f,  78.75f,  90,
                                        101.25f, 112.5f, 123.75f, 135, 146.25f, 157.5f, 168.75f, 180,
                                        180,     180,    180,     180, 180,     180,    180,     180};
// Early take-off.
inline constexpr float jumpPYBEF[26] = {25,  42,  55, 66, 76, 84, 90, 95, 98, 104, 105, 105, 104,
                                        103, 101, 98, 95, 89, 83, 75, 64, 51, 37,  18,  0,   0};
inline constexpr float jumpANGLEBEF[26] = {
    11.25f,  11.25f, 22.5f,   33.75f, 45,  56.25f, 67.5f, 78.75f, 90,  101.25f, 112.5f, 123.75f, 135,
    146.25f, 157.5f, 168.75f, 180,    180, 180,    180,   180,    180, 180,     180,    180,     180};
// Late take-off.
inline constexpr float jumpPYAFT[22] = {38,  61, 76, 87, 96, 102, 104, 105, 105, 104, 103,
                                        101, 98, 95, 89, 83, 75,  64,  51,  37,  0,   0};
inline constexpr float jumpANGLEAFT[22] = {22.5f,  33.75f,  45,  56.25f,  67.5f,  78.75f,  90,  101.25f,
                                           112.5f, 123.75f, 135, 146.25f, 157.5f, 168.75f, 180, 180,
                                           180,    180,     180, 180,     180,    180};
// Spring pad: no angle.
inline constexpr float jumpSM[8] = {28, 38, 43, 43, 40, 34, 22, 0};

}  // namespace run
