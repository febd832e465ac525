// The float sine and cosine for the whole program, in place of the C library's: Box2D turns every body
// with them, each frame. The desktop's C library and the browser's round some results differently in
// the last bit, and one bit in one body's rotation is enough for the two builds to play a stage apart.
// These use only double-precision additions, subtractions and multiplications, which are exact IEEE
// operations on every machine, so every build gets the same bits, within one bit of the true value.
//
// No <cmath> here: these definitions are the C library's own functions, declared as the program sees
// them, so that the linker takes them instead of the library's (and Box2D's calls come here too).

namespace {

constexpr double kTwoOverPi = 0.63661977236758134308;
// π/2 in two parts: the first has its low 20 bits zero, so k · kHalfPiHigh is exact for |k| < 2^20.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
// Beyond this the quotient no longer fits the reduction's integer; such angles are first taken modulo 2π.
constexpr double kLargestReduced = 1073741824.0;  // 2^30
constexpr double kTwoPi = 6.28318530717958647693;

struct SineCosine {
    float sine;
    float cosine;
};

// Taylor series on [−π/4, π/4], far past float precision (the first term left out is below 2^−54).
double sineNearZero(double r) {
    const double r2 = r * r;
    return r + r * r2 *
                   (-1.0 / 6 +
                    r2 * (1.0 / 120 + r2 * (-1.0 / 5040 + r2 * (1.0 / 362880 +
                                                                r2 * (-1.0 / 39916800 +
                                                                      r2 * (1.0 / 6227020800 +
                                                                            r2 * (-1.0 / 1307674368000)))))));
}

double cosineNearZero(double r) {
    const double r2 = r * r;
    return 1.0 +
           r2 * (-1.0 / 2 +
                 r2 * (1.0 / 24 +
                       r2 * (-1.0 / 720 +
                             r2 * (1.0 / 40320 +
                                   r2 * (-1.0 / 3628800 +
                                         r2 * (1.0 / 479001600 +
                                               r2 * (-1.0 / 87178291200 + r2 * (1.0 / 20922789888000))))))));
}

double remainderOf(double x, double divisor) {
    const double turns = x / divisor;
    // Far from zero only the same answer everywhere matters, not its last bits.
    const double whole = static_cast<double>(static_cast<long long>(turns));
    return x - whole * divisor;
}

SineCosine sineAndCosine(float angle) {
    // Most bodies never turn: their angle is zero (or minus zero), whose sine is itself and whose
    // cosine is one, the very bits the series gives.
    if (angle == 0.0f) return {angle, 1.0f};
    double x = angle;
    if (x != x || x - x != 0.0) return {angle - angle, angle - angle};  // NaN or infinite: NaN
    const double magnitude = x < 0 ? -x : x;
    if (magnitude > kLargestReduced) x = remainderOf(x, kTwoPi);
    const double quotient = x * kTwoOverPi;
    const long long quarter = static_cast<long long>(quotient < 0 ? quotient - 0.5 : quotient + 0.5);
    const double k = static_cast<double>(quarter);
    const double r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
    const double s = sineNearZero(r);
    const double c = cosineNearZero(r);
    switch (quarter & 3) {
        case 0:
            return {static_cast<float>(s), static_cast<float>(c)};
        case 1:
            return {static_cast<float>(c), static_cast<float>(-s)};
        case 2:
            return {static_cast<float>(-s), static_cast<float>(-c)};
        default:
            return {static_cast<float>(-c), static_cast<float>(s)};
    }
}

}  // namespace

extern "C" {

float sinf(float angle) noexcept {
    return sineAndCosine(angle).sine;
}

float cosf(float angle) noexcept {
    return sineAndCosine(angle).cosine;
}

void sincosf(float angle, float* sine, float* cosine) noexcept {
    const SineCosine both = sineAndCosine(angle);
    *sine = both.sine;
    *cosine = both.cosine;
}

}  // extern "C"
