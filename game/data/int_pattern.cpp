/*
 * Fills integers into a text pattern by walking it once, copying plain characters and handing each
 * conversion to a helper that consumes one value. Pattern and values must run out together.
 * Partial output from a refused pattern is discarded before returning.
 */
#include "game/data/int_pattern.h"

#include "engine/base/log.h"

namespace game {
namespace {

// One conversion starting just after a '%': appends the formatted value and moves `at` past it.
bool appendConversion(const std::string& pattern, std::size_t& at, int value, std::string& out) {
    // The flag is read before the width, so "%02d" means zero padding to width 2.
    bool zeroPad = false;
    std::size_t width = 0;
    if (at < pattern.size() && pattern[at] == '0') {
        zeroPad = true;
        ++at;
    }
    if (at < pattern.size() && pattern[at] >= '1' && pattern[at] <= '9') {
        width = static_cast<std::size_t>(pattern[at] - '0');
        ++at;
    }
    if (at >= pattern.size() || (pattern[at] != 'd' && pattern[at] != 'i')) return false;
    ++at;
    std::string digits = std::to_string(value);
    // The width is a minimum: 123 under "%02d" stays 123.
    if (digits.size() < width) {
        std::size_t fill = width - digits.size();
        if (zeroPad) {
            // Zeros go after the minus sign, so -5 under "%03d" becomes -05.
            std::size_t signLength = value < 0 ? 1 : 0;
            digits.insert(signLength, fill, '0');
        } else {
            digits.insert(0, fill, ' ');
        }
    }
    out += digits;
    return true;
}

bool format(const std::string& pattern, const std::vector<int>& values, std::string& out) {
    std::size_t used = 0;
    std::size_t at = 0;
    while (at < pattern.size()) {
        char c = pattern[at++];
        if (c != '%') {
            out += c;
        } else if (at < pattern.size() && pattern[at] == '%') {
            out += '%';
            ++at;
        } else if (used >= values.size() || !appendConversion(pattern, at, values[used++], out)) {
            return false;
        }
        // Checked after each step, so the text overshoots the limit by at most one formatted
        // integer.
        if (out.size() > kMaxPatternResult) return false;
    }
    // Values left over are refused as well.
    return used == values.size();
}

}  // namespace

bool FormatIntPattern(const std::string& pattern, const std::vector<int>& values,
                      std::string& out) {
    out.clear();
    if (format(pattern, values, out)) return true;
    out.clear();
    engine::Log::write(
        "content: pattern \"%.80s\" refused (wants %zu integer conversions, %zu "
        "characters at most)",
        pattern.c_str(), values.size(), kMaxPatternResult);
    return false;
}

}  // namespace game
