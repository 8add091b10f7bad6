/*
 * Returns the system's time of day or, once a manual clock is installed, a stored time that moves
 * only through `advance` or another `useManual`.
 */
#include "engine/base/clock.h"

#include <sys/time.h>

namespace engine {
namespace {
bool g_manual = false;
// A double, so that steps below a millisecond add up: two of 0.5 ms make 1.
double g_manualMs = 0;
}  // namespace

int64_t Clock::milliseconds() {
    if (g_manual) return static_cast<int64_t>(g_manualMs);
    timeval now;
    gettimeofday(&now, nullptr);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

void Clock::useManual(int64_t start) {
    g_manual = true;
    g_manualMs = static_cast<double>(start);
}

void Clock::advance(double seconds) {
    if (g_manual) g_manualMs += seconds * 1000.0;
}

void Clock::useSystem() {
    g_manual = false;
}
bool Clock::isManual() {
    return g_manual;
}

}  // namespace engine
