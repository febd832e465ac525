#pragma once

#include <array>
#include <cstdint>

// Process-wide game state, read and written directly by the screens. Loaded from and saved to the
// key/value store by UtilsImage (saves); the start values are those of a fresh process.

constexpr int kStageCount = 20;

// Zero-based index of the current stage, 0 … kStageCount − 1.
extern int NOWSTG;
// Background music on (1) or off (0); only exactly 1 switches it on.
extern int MUSIC;
// Sound effects on (1) or off (0); only exactly 1 switches them on.
extern int SOUND;
// Per stage: 1 once the stage has been cleared, else 0.
extern std::array<int, kStageCount> STGCL;
// Auto items the player holds.
extern int CATO;
// The first-launch grant of auto items has been made (as read at the last load).
extern bool INIIII;

// Every global above back at its start value, as a fresh process has them (the random state below
// is left as it is): for what starts the game again inside one process, the tests and tools.
void resetGameGlobals();

// True while background music plays that must pause when the app leaves the screen and resume when
// it comes back. Whoever starts such music sets it; whoever stops or pauses it clears it.
extern bool isSoundInGame;

// The state of UtilsImage::numRand. Never seeded: every launch draws the same sequence.
constexpr std::uint32_t kRandLowStart = 0x5A656651u;
constexpr std::uint32_t kRandHighStart = 1u;
extern std::uint32_t s_rand_low;
// Also the last value drawn.
extern std::uint32_t s_rand_high;
