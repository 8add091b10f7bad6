#pragma once
// Numbers as the shortest text that reads back as the same number: a float for JSON (0.8, not
// 0.800000011920929; null for infinities and not-a-number, which JSON cannot hold), and a double
// without an exponent for a command line.

#include <cmath>
#include <cstddef>
#include <string>

#include <rapidjson/rapidjson.h>

namespace bubblesim {

// Fixed or scientific notation, whichever is shorter; `value` is finite.
std::string ShortestFloat(float value);
// Fixed notation only; `value` is finite.
std::string ShortestFixed(double value);

template <class Writer>
void WriteShortestFloat(Writer& json, float value) {
    if (!std::isfinite(value)) {
        json.Null();
        return;
    }
    const std::string text = ShortestFloat(value);
    json.RawValue(text.data(), text.size(), rapidjson::kNumberType);
}

}  // namespace bubblesim
