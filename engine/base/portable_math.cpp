#include "engine/base/portable_math.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// pi/2 in three parts; the first two have 33 significant bits, so that k times them is exact
// for every quadrant count k below 2^20.
constexpr double kHalfPiHead = 0x1.921fb544p+0;
constexpr double kHalfPiMiddle = 0x1.0b4611a6p-34;
constexpr double kHalfPiTail = 0x1.3198a2e037073p-69;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kSixthPi = 0x1.0c152382d7366p-1;
constexpr double kSqrt3 = 0x1.bb67ae8584caap+0;
constexpr double kTanTwelfthPi = 0x1.126145e9ecd56p-2;  // 2 - sqrt(3)

constexpr double factorial(int n) {
    double product = 1;
    for (int i = 2; i <= n; ++i) product *= i;  // exact as far as 22!
    return product;
}

// Coefficients, highest power first, for Horner's rule in x^2.
template <int N, typename Term>
constexpr std::array<double, N> series(Term term) {
    std::array<double, N> coefficients{};
    for (int i = 0; i < N; ++i) coefficients[i] = term(N - 1 - i);
    return coefficients;
}
// sin r = r + r^3 (-1/3! + r^2 (1/5! - ...)), through r^17.
constexpr auto kSinSeries =
    series<8>([](int i) { return (i % 2 ? 1 : -1) / factorial(2 * i + 3); });
// cos r = 1 + r^2 (-1/2! + r^2 (1/4! - ...)), through r^18.
constexpr auto kCosSeries =
    series<9>([](int i) { return (i % 2 ? 1 : -1) / factorial(2 * i + 2); });
// atan t = t + t^3 (-1/3 + t^2 (1/5 - ...)), through t^29.
constexpr auto kAtanSeries = series<14>([](int i) { return (i % 2 ? 1.0 : -1.0) / (2 * i + 3); });

template <std::size_t N>
double horner(const std::array<double, N>& coefficients, double x2) {
    double sum = 0;
    for (double c : coefficients) sum = sum * x2 + c;
    return sum;
}

// On |r| <= pi/4 the first term the series leave out is below 10^-19.
double sinOfReduced(double r) {
    if (r == 0) return r;  // the series would turn -0 into +0
    const double r2 = r * r;
    return r + r * r2 * horner(kSinSeries, r2);
}

double cosOfReduced(double r) {
    const double r2 = r * r;
    return 1 + r2 * horner(kCosSeries, r2);
}

// The quadrant count k (nearest to x / (pi/2)) modulo 4, and x - k pi/2. Box2D asks for a sine
// and a cosine of every body's angle at every step, so the usual case goes by integers rather
// than through floor and fmod, with the same result.
int reduce(double x, double& r) {
    const double nearest = x * kTwoOverPi + 0.5;
    double k = 0;
    int quadrant = 0;
    if (std::fabs(nearest) < 0x1p62) {
        int64_t whole = static_cast<int64_t>(nearest);  // toward zero
        if (static_cast<double>(whole) > nearest) --whole;
        k = static_cast<double>(whole);
        quadrant = static_cast<int>(whole & 3);  // two's complement: -1 & 3 is 3
    } else {
        k = std::floor(nearest);
        quadrant = static_cast<int>(std::fmod(k, 4.0));
        if (quadrant < 0) quadrant += 4;
    }
    r = ((x - k * kHalfPiHead) - k * kHalfPiMiddle) - k * kHalfPiTail;
    return quadrant;
}

// atan(t) for t in [0, 1]: above tan(pi/12) through atan(t) = pi/6 + atan((t sqrt3 - 1) /
// (t + sqrt3)), then the series, which below tan(pi/12) leaves out less than 10^-18.
double atanOfRatio(double t) {
    double base = 0;
    if (t > kTanTwelfthPi) {
        t = (t * kSqrt3 - 1) / (t + kSqrt3);
        base = kSixthPi;
    }
    const double t2 = t * t;
    return base + (t + t * t2 * horner(kAtanSeries, t2));
}

// The sine and cosine of an angle, each the series' own answer.
double sineOf(double radians) {
    double r = 0;
    switch (reduce(radians, r)) {
        case 0:
            return sinOfReduced(r);
        case 1:
            return cosOfReduced(r);
        case 2:
            return -sinOfReduced(r);
        default:
            return -cosOfReduced(r);
    }
}

double cosineOf(double radians) {
    double r = 0;
    switch (reduce(radians, r)) {
        case 0:
            return cosOfReduced(r);
        case 1:
            return -sinOfReduced(r);
        case 2:
            return -cosOfReduced(r);
        default:
            return sinOfReduced(r);
    }
}

// Box2D asks for the sine and the cosine of every awake body's angle at every step, and nearly
// every angle comes again (a bubble on its springs turns by nothing most steps): the last answers,
// kept by the angle's bits, spare the series nineteen times in twenty. The bits, not ==, because
// -0 and +0 are equal and their sines are not; a finite angle only, so no NaN is ever kept.
struct Rotation {
    uint64_t bits = ~uint64_t{0};  // a NaN's bits: no finite angle's
    double sine = 0;
    double cosine = 0;
};
constexpr std::size_t kKeptRotations = 1024;
thread_local std::array<Rotation, kKeptRotations> keptRotations;

const Rotation& rotationOf(double radians) {
    uint64_t bits = 0;
    std::memcpy(&bits, &radians, sizeof bits);
    Rotation& kept = keptRotations[(bits ^ (bits >> 29) ^ (bits >> 41)) % kKeptRotations];
    if (kept.bits != bits) {
        kept.bits = bits;
        kept.sine = sineOf(radians);
        kept.cosine = cosineOf(radians);
    }
    return kept;
}

}  // namespace

double portableSin(double radians) {
    if (!std::isfinite(radians)) return radians - radians;  // NaN
    return rotationOf(radians).sine;
}

double portableCos(double radians) {
    if (!std::isfinite(radians)) return radians - radians;
    return rotationOf(radians).cosine;
}

double portableAtan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const double ay = std::fabs(y), ax = std::fabs(x);
    double angle = 0;  // of (|x|, |y|) first, then mirrored
    if (ay == 0) {
        angle = 0;
    } else if (ax == 0) {
        angle = kHalfPi;
    } else if (std::isinf(ax) || std::isinf(ay)) {
        angle = std::isinf(ay) ? (std::isinf(ax) ? kHalfPi / 2 : kHalfPi) : 0;
    } else {
        angle = ay > ax ? kHalfPi - atanOfRatio(ax / ay) : atanOfRatio(ay / ax);
    }
    if (std::signbit(x)) angle = kPi - angle;
    return std::copysign(angle, y);
}

}  // namespace engine
