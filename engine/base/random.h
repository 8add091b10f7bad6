#pragma once
// The one random source of the game: a 48-bit linear congruential generator that gives the same
// 31-bit draws as the C library's lrand48 after srand48(seed), so a run replays from its seed.

#include <cstdint>

namespace engine {

class Random {
public:
    static Random& shared();

    void seed(int64_t seed);
    // A draw in [0, 2^31).
    int32_t next31();
    // A draw in [0, 1): next31() / 2^31.
    double nextUnit();

private:
    uint64_t state_ = 0x1234ABCD330EULL;  // the C library's state before any seeding
};

}  // namespace engine
