/*
 * Defines the shared globals and their reset; both take the music, sound and auto item values from
 * the same constants, so a reset matches a fresh start.
 */
#include "data/GameGlobals.h"

namespace {
constexpr int kStartMusic = 1;
constexpr int kStartSound = 1;
constexpr int kStartAutoItems = 50;
}  // namespace

int NOWSTG = 0;
int MUSIC = kStartMusic;
int SOUND = kStartSound;
std::array<int, kStageCount> STGCL{};
int CATO = kStartAutoItems;
bool INIIII = false;
bool isSoundInGame = false;

std::uint32_t s_rand_low = kRandLowStart;
std::uint32_t s_rand_high = kRandHighStart;

void resetGameGlobals() {
    NOWSTG = 0;
    MUSIC = kStartMusic;
    SOUND = kStartSound;
    STGCL.fill(0);
    CATO = kStartAutoItems;
    INIIII = false;
}
