#include "data/GameGlobals.h"
#include "data/UtilsImage.h"

std::uint32_t UtilsImage::numRand() {
    // Unsigned 32-bit arithmetic: every step wraps around by design.
    const std::uint32_t high = s_rand_high;
    const std::uint32_t low = s_rand_low;
    s_rand_high = (high >> 2) + (high << 2) + low;
    s_rand_low = s_rand_high + low;
    return s_rand_high;
}
