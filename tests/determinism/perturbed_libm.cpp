// A C library whose trigonometry, exponentials and logarithms round one unit in the last place
// otherwise than the real one, as another C library may: loaded before the real one
// (LD_PRELOAD), it stands in for every call a program makes to these functions. Results that
// every library gives exactly (0, 1, -1, infinities, NaN) stay; the others move one unit up or
// down, as the lowest bit of the first argument says.
#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace {

template <typename Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

template <typename Real>
bool lowBit(Real value) {
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    return bytes[0] & 1;  // little-endian: the lowest byte first
}

template <typename Real>
Real nudge(Real result, Real argument) {
    if (!std::isfinite(result) || result == 0 || std::fabs(result) == 1) return result;
    const Real towards = lowBit(argument) ? INFINITY : -INFINITY;
    return std::nextafter(result, towards);
}

}  // namespace

#define PERTURBED_1(name, Real)                               \
    extern "C" Real name(Real x) {                            \
        static const auto next = real<Real (*)(Real)>(#name); \
        return nudge(next(x), x);                             \
    }
#define PERTURBED_2(name, Real)                                     \
    extern "C" Real name(Real y, Real x) {                          \
        static const auto next = real<Real (*)(Real, Real)>(#name); \
        return nudge(next(y, x), y);                                \
    }
// (std::add_pointer_t: a macro's argument followed by a star would want parentheses.)
#define PERTURBED_SINCOS(name, Real)                                                       \
    extern "C" void name(Real x, std::add_pointer_t<Real> s, std::add_pointer_t<Real> c) { \
        using Pointer = std::add_pointer_t<Real>;                                          \
        static const auto next = real<void (*)(Real, Pointer, Pointer)>(#name);            \
        next(x, s, c);                                                                     \
        *s = nudge(*s, x);                                                                 \
        *c = nudge(*c, x);                                                                 \
    }

PERTURBED_1(sinf, float)
PERTURBED_1(cosf, float)
PERTURBED_1(tanf, float)
PERTURBED_1(asinf, float)
PERTURBED_1(acosf, float)
PERTURBED_1(atanf, float)
PERTURBED_1(expf, float)
PERTURBED_1(logf, float)
PERTURBED_2(atan2f, float)
PERTURBED_2(powf, float)
PERTURBED_2(hypotf, float)
PERTURBED_SINCOS(sincosf, float)
PERTURBED_1(sin, double)
PERTURBED_1(cos, double)
PERTURBED_1(tan, double)
PERTURBED_1(asin, double)
PERTURBED_1(acos, double)
PERTURBED_1(atan, double)
PERTURBED_1(exp, double)
PERTURBED_1(log, double)
PERTURBED_2(atan2, double)
PERTURBED_2(pow, double)
PERTURBED_2(hypot, double)
PERTURBED_SINCOS(sincos, double)
