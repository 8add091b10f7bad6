/*
 * Each draw steps a 48-bit state and returns its top 31 bits.
 */
#include "engine/base/random.h"

namespace engine {

Random& Random::shared() {
    static Random random;
    return random;
}

void Random::seed(int64_t seed) {
    // Only the low 32 bits of the seed count: 1 and 2^32 + 1 start the same run.
    state_ = ((static_cast<uint64_t>(seed) & 0xFFFFFFFFULL) << 16) | 0x330EULL;
}

int32_t Random::next31() {
    state_ = (state_ * 0x5DEECE66DULL + 0xBULL) & ((1ULL << 48) - 1);
    return static_cast<int32_t>(state_ >> 17);
}

double Random::nextUnit() {
    return next31() / 2147483648.0;
}

}  // namespace engine
