#pragma once

#include <cstdint>

class gameRun;

// A fingerprint of the run as one frame left it, for telling two builds of the game apart frame by
// frame (the desktop's and the browser's replaying the same solution): the courier's position, its
// jump, height and the flags of the attempt, then every body of the Box2D world in the world's order,
// its position and angle. 64-bit FNV-1a over the exact bits of every number, so two runs hash alike
// only if every float is the same to the last bit.
std::uint64_t runStateHash(const gameRun& run);
