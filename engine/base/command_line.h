#pragma once
// Flags and numbers on the command lines of our programs. Each number parser takes the whole
// text or nothing: plain decimal digits (no spaces, exponents, hex or "inf"), within the range
// it names.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Takes the flag at args[i] with its value, "--flag VALUE" or "--flag=VALUE", and leaves `i` on
// the last word it took. False, with `error`, for a flag not in `known` or a missing value.
bool TakeFlag(const std::vector<std::string>& args, std::size_t& i,
              const std::set<std::string>& known, std::string& flag, std::string& value,
              std::string& error);

// A whole number from 1 up to the int range, such as a level.
bool ParsePositiveInteger(const std::string& text, int& level);
// A signed 64-bit integer, such as a seed.
bool ParseInteger(const std::string& text, int64_t& value);
// A decimal number with an optional sign and fraction ("-12", "360.5"), at most 32 characters.
bool ParseDecimal(const std::string& text, double& value);
// "X,Y": two decimals.
bool ParsePoint(const std::string& text, double& x, double& y);
// "WxH": two whole numbers from 1 to `limit`.
bool ParseSize(const std::string& text, int limit, int& width, int& height);

}  // namespace engine
