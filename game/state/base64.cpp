/*
 * Converts bytes to Base64 text and back, with no key involved. encryptStr() packs three bytes
 * into four characters and pads a short last group with "=". parseStr() collects six bits per
 * character and stops at the first one outside the alphabet.
 */
#include "game/state/base64.h"

namespace game {
namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string encryptStr(const char* bytes, int length) {
    std::string out;
    if (!bytes || length <= 0) return out;
    // Read as unsigned, since a negative char would spread its sign bits over the whole group.
    const auto* in = reinterpret_cast<const unsigned char*>(bytes);
    std::size_t size = static_cast<std::size_t>(length);
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((size + 2) / 3 * 4);
    for (std::size_t at = 0; at < size; at += 3) {
        unsigned group = in[at] << 16;
        if (at + 1 < size) group |= in[at + 1] << 8;
        if (at + 2 < size) group |= in[at + 2];
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += at + 1 < size ? kAlphabet[(group >> 6) & 63] : '=';
        out += at + 2 < size ? kAlphabet[group & 63] : '=';
    }
    return out;
}

std::string parseStr(const std::string& text) {
    std::string out;
    unsigned group = 0;
    int filled = 0;
    for (char c : text) {
        int value = sextet(c);
        if (value < 0) break;  // "=" and anything outside the alphabet end the text
        group = (group << 6) | static_cast<unsigned>(value);
        if (++filled == 4) {
            out += static_cast<char>((group >> 16) & 0xFF);
            out += static_cast<char>((group >> 8) & 0xFF);
            out += static_cast<char>(group & 0xFF);
            group = 0;
            filled = 0;
        }
    }
    // Two characters hold 12 bits, of which the low 4 are padding: "QQ" is 16 * 64 + 16 = 1040,
    // and 1040 >> 4 = 65, "A". A single leftover character has too few bits for a byte and is
    // dropped.
    if (filled == 2) {
        out += static_cast<char>((group >> 4) & 0xFF);
    } else if (filled == 3) {
        out += static_cast<char>((group >> 10) & 0xFF);
        out += static_cast<char>((group >> 2) & 0xFF);
    }
    return out;
}

}  // namespace game
