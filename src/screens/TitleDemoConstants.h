#pragma once

// Numbers of the title demo shared by its files. World units are 10 design pixels, y downward.

namespace titleDemo {

// --- Where the demo starts and how it goes on ----------------------------------------------------------
constexpr float kCourierStartX = 20.0f;  // where the camera already follows
constexpr float kCourierStartY = 51.235f;
constexpr float kFirstPlacementX = 96.0f;  // bottomNextX at the start: courier x + 76
constexpr int kGroupFrames = 60;           // frames between groups (plus the one that counts past it)
constexpr int kGearGroupFrames = 120;      // after a jump-up gear group
constexpr int kFirstLinkNumber = 101;
constexpr int kLastLinkNumber = 130;
constexpr float kShiftAtX = 2000.0f;  // no new group from this bottomNextX until the world shift
constexpr float kShiftBy = 1500.0f;   // world units the whole world moves back
constexpr float kJumpWindow = 2.0f;   // a jump comes due within ±2 of its area
constexpr float kSlideLead = 15.0f;   // a slide starts up to 15 before its area
constexpr float kSlideSeconds = 0.4f;

// --- Dropping what the courier has passed ---------------------------------------------------------------
constexpr float kBoxDropBehind = 30.0f;
constexpr float kKickObjectDropBehind = 20.0f;

// --- Jumps ----------------------------------------------------------------------------------------------
constexpr float kJumpLift = 5.0f;  // pixels added to every jump frame (the run adds min(frame, 5))

// --- Kicks ----------------------------------------------------------------------------------------------
constexpr float kDemoKickFrameSeconds = 0.015f;  // the run shows each kick picture 0.02 s
constexpr float kDemoKickRecoverSeconds = 0.01f;

}  // namespace titleDemo
