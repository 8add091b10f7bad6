#pragma once
// The millisecond clock. By default it reads the time of day; headless runs and tests install a
// manual clock that the frame loop advances, so timings replay exactly.

#include <cstdint>

namespace engine {

class Clock {
public:
    // Milliseconds: seconds * 1000 + microseconds / 1000 of the time of day, or the manual time.
    static int64_t milliseconds();

    static void useManual(int64_t startMilliseconds);
    static void advance(double seconds);  // manual clock only
    static void useSystem();
    static bool isManual();
};

}  // namespace engine
