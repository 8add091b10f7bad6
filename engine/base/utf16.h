#pragma once
// UTF-8 <-> UTF-16 for text that crosses into Java. Java's own "modified UTF-8" differs from real
// UTF-8 for characters beyond U+FFFF (emoji) and for NUL, so text goes over as UTF-16 instead.
// Malformed input never fails: each bad byte or lone surrogate becomes U+FFFD.

#include <string>

namespace engine {

std::u16string utf8ToUtf16(const std::string& utf8);
std::string utf16ToUtf8(const std::u16string& utf16);
// One code point (at most U+10FFFF) as UTF-8.
void appendUtf8(std::string& out, char32_t code);

}  // namespace engine
