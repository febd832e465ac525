#include "data/GameGlobals.h"

int NOWSTG = 0;
int MUSIC = 1;
int SOUND = 1;
std::array<int, kStageCount> STGCL{};
int CATO = 50;
bool INIIII = false;

std::uint32_t s_rand_low = kRandLowStart;
std::uint32_t s_rand_high = kRandHighStart;
