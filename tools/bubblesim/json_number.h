#pragma once
// A float as the shortest JSON number that reads back as the same float (0.8, not
// 0.800000011920929); null for infinities and not-a-number, which JSON cannot hold.

#include <charconv>
#include <cmath>
#include <cstddef>

#include <rapidjson/rapidjson.h>

namespace bubblesim {

template <class Writer>
void WriteShortestFloat(Writer& json, float value) {
    if (!std::isfinite(value)) {
        json.Null();
        return;
    }
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    json.RawValue(text, static_cast<std::size_t>(written.ptr - text), rapidjson::kNumberType);
}

}  // namespace bubblesim
