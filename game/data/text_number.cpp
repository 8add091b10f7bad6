#include "game/data/text_number.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace game {

int TextToInt(const char* text) {
    if (!text) return 0;
    long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float TextToFloat(const char* text) {
    if (!text) return 0;
    // strtof gives +-HUGE_VALF on overflow, which is the clamp we want.
    return std::strtof(text, nullptr);
}

}  // namespace game
