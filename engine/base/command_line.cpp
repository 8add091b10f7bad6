/*
 * Splits command-line words into flags and values, and turns value text into numbers. `TakeFlag`
 * deals only in strings; the number parsers work on any text, whatever its source. They check each
 * character before calling strtoll or strtod, which by themselves would skip leading spaces and
 * stop quietly at trailing junk. On failure the numeric outputs keep their old values, except the
 * `x` of `ParsePoint`.
 */
#include "engine/base/command_line.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace engine {

namespace {

constexpr std::size_t kMaxNumberText = 32;

bool allDigits(const std::string& text, std::size_t from, std::size_t to) {
    // An empty range is no number; this is what refuses "-", "5." and ".5".
    if (from >= to) return false;
    for (std::size_t i = from; i < to; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// An optional sign, digits, and an optional "." with more digits.
bool isDecimalText(const std::string& text) {
    if (text.empty() || text.size() > kMaxNumberText) return false;
    const std::size_t start = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const std::size_t dot = text.find('.', start);
    if (dot == std::string::npos) return allDigits(text, start, text.size());
    // A second dot lands in the fraction and fails there: "1.2.3" leaves "2.3" to the digit check.
    return allDigits(text, start, dot) && allDigits(text, dot + 1, text.size());
}

// Digits only, 1 to `limit`.
bool parsePositive(const std::string& text, int limit, int& out) {
    if (text.size() > kMaxNumberText || !allDigits(text, 0, text.size())) return false;
    // strtoll reports overflow through errno but never clears it, so an old ERANGE would refuse a
    // good number.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value < 1 || value > limit) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

bool TakeFlag(const std::vector<std::string>& args, std::size_t& i,
              const std::set<std::string>& known, std::string& flag, std::string& value,
              std::string& error) {
    flag = args[i];
    value.clear();
    const std::size_t equals = flag.find('=');
    // Only words starting with "--" are split, at the first '=': "--a=b=c" gives flag "--a" and
    // value "b=c", and "--a=" gives an empty value.
    const bool joined = flag.rfind("--", 0) == 0 && equals != std::string::npos;
    if (joined) {
        value = flag.substr(equals + 1);
        flag.resize(equals);
    }
    if (!known.count(flag)) {
        error = "unknown argument \"" + args[i] + "\"";
        return false;
    }
    if (!joined) {
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return false;
        }
        // The next word is taken whatever it looks like, so a negative number such as "-5" works
        // as a value.
        value = args[++i];
    }
    return true;
}

bool ParsePositiveInteger(const std::string& text, int& level) {
    return parsePositive(text, INT_MAX, level);
}

bool ParseInteger(const std::string& text, int64_t& value) {
    if (text.empty() || text.size() > kMaxNumberText) return false;
    // Unlike `ParseDecimal`, this takes no leading '+'.
    const std::size_t start = text[0] == '-' ? 1 : 0;
    if (!allDigits(text, start, text.size())) return false;
    errno = 0;
    const long long parsed = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE) return false;
    value = parsed;
    return true;
}

bool ParseDecimal(const std::string& text, double& value) {
    if (!isDecimalText(text)) return false;
    value = std::strtod(text.c_str(), nullptr);
    return true;
}

bool ParsePoint(const std::string& text, double& x, double& y) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    // `x` is already written when the second half fails, so use neither output after a false.
    return ParseDecimal(text.substr(0, comma), x) && ParseDecimal(text.substr(comma + 1), y);
}

bool ParseSize(const std::string& text, int limit, int& width, int& height) {
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos) return false;
    // Parsed into locals so that width and height change together or not at all: "800x0" leaves
    // both alone.
    int w = 0, h = 0;
    if (!parsePositive(text.substr(0, cross), limit, w) ||
        !parsePositive(text.substr(cross + 1), limit, h)) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

}  // namespace engine
