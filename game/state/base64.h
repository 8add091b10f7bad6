#pragma once
// The Base64 of the saved progress (standard alphabet, "=" padding). Stored progress from every
// earlier version of the game is written this way, so the decoder keeps its lenient reading:
// it stops at the end, at the first "=" or at the first character outside the alphabet, and
// decodes the complete groups of four and then what is left (two characters give one byte,
// three give two, a single one gives nothing).

#include <string>

namespace game {

std::string encryptStr(const char* bytes, int length);
std::string parseStr(const std::string& text);

}  // namespace game
