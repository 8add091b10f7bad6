#pragma once
// Sine, cosine and arc tangent that give the same bits on every processor. The C library's
// versions round differently on ARM than on x86-64 (atan2f, asinf, acosf, tanf on aarch64; sin,
// cos, atan2 on armhf), and a shot's path, hence a replay, hangs on those bits. These use only
// IEEE additions, multiplications and divisions in double precision, which every target rounds
// alike as long as nothing fuses them (the build forbids it). Within about an ulp of the exact
// value for |x| up to 10^6; beyond that less accurate, still the same everywhere.
//
// portableFloor is the C library's floor bit for bit (the sign of a zero and NaN too), without
// the library call it costs on an x86-64 processor without SSE4.1.

#include <cmath>
#include <cstdint>

namespace engine {

double portableSin(double radians);
double portableCos(double radians);
// The angle of (x, y) in (-pi, pi], with the C library's conventions for zeros, infinities and NaN.
double portableAtan2(double y, double x);

inline double portableFloor(double x) {
    constexpr double kWhole = 4503599627370496.0;  // 2^52: from there on every double is whole
    if (!(std::fabs(x) < kWhole)) return x;        // whole already, infinite or NaN
    const double truncated = static_cast<double>(static_cast<int64_t>(x));
    if (truncated > x) return truncated - 1;
    return truncated == x ? x : truncated;  // x itself keeps the sign of a zero
}

inline float portableSin(float radians) {
    return static_cast<float>(portableSin(static_cast<double>(radians)));
}
inline float portableCos(float radians) {
    return static_cast<float>(portableCos(static_cast<double>(radians)));
}
inline float portableAtan2(float y, float x) {
    return static_cast<float>(portableAtan2(static_cast<double>(y), static_cast<double>(x)));
}

}  // namespace engine
