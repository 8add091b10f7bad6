#pragma once
// Content texts that name files or armatures by number ("Bubble/gem_%d", "Arm/star%d/star%d.json")
// are filled here rather than by printf, so a content file cannot smuggle a conversion in.
//
// Understood: "%d" and "%i", each with an optional "0" flag and a one-digit width ("%02d"), and
// "%%" for a percent sign. The pattern must hold exactly as many conversions as values are given
// and the result must fit the 63 characters that the game's name buffers allow. Anything else is
// a content error: the function returns false, leaves `out` empty and logs the pattern.

#include <string>
#include <vector>

namespace game {

constexpr std::size_t kMaxPatternResult = 63;

bool FormatIntPattern(const std::string& pattern, const std::vector<int>& values, std::string& out);

}  // namespace game
