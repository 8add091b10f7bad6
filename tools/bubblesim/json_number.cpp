#include "tools/bubblesim/json_number.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace bubblesim {

#ifdef __cpp_lib_to_chars

std::string ShortestFloat(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

std::string ShortestFixed(double value) {
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return std::string(text, written.ptr);
}

#else  // a C++ library without to_chars for floats (Emscripten's): the fewest digits that
       // read back, found by trying; the text may differ from to_chars's, never the number

namespace {
template <class Number, class Read>
std::string fewestDigits(Number value, const char* format, int most, Read read) {
    char text[400];
    for (int digits = 0;; ++digits) {
        std::snprintf(text, sizeof text, format, digits, static_cast<double>(value));
        if (digits >= most || read(text) == value) return text;
    }
}
}  // namespace

std::string ShortestFloat(float value) {
    const std::string plain =
        fewestDigits(value, "%.*g", 9, [](const char* text) { return std::strtof(text, nullptr); });
    const std::string fixed = ShortestFixed(value);
    return fixed.size() <= plain.size() ? fixed : plain;
}

std::string ShortestFixed(double value) {
    return fewestDigits(value, "%.*f", 340,
                        [](const char* text) { return std::strtod(text, nullptr); });
}

#endif

}  // namespace bubblesim
