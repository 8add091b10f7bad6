/*
 * Turns the text of a settings file into entries and rescues the whole ones when parts are
 * damaged. Scanner yields one token at a time with its nesting depth; Reader looks at the current
 * token, and its methods agree on where they leave the scanner. After a bad member, readObject
 * uses the depth to find the next member of the same object, so the damage stays local. The first
 * damage found is the one described, while lost and converted entries are counted.
 * SettingsFloatText gives floats the same text form for reading and for setting.
 */
#include "engine/platform/settings_text.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "engine/base/utf16.h"

namespace engine {
namespace {

enum class Token {
    ObjectStart,
    ObjectEnd,
    ArrayStart,
    ArrayEnd,
    Colon,
    Comma,
    String,
    Number,
    True,
    False,
    Null,
    Bad,  // a token JSON cannot hold: NaN, 1e999, a bare word, a broken string
    End,
};

// This set must match the blanks that advance skips plus the characters its switch handles. A
// delimiter missing there would reach scanWord, which would take no characters and leave the
// scanner on the same spot forever.
bool isDelimiter(char c) {
    return c == '{' || c == '}' || c == '[' || c == ']' || c == ':' || c == ',' || c == '"' ||
           c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// JSON's number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(const std::string& word) {
    std::size_t at = 0;
    const auto digits = [&] {
        const std::size_t from = at;
        while (at < word.size() && isDigit(word[at])) ++at;
        return at > from;
    };
    if (at < word.size() && word[at] == '-') ++at;
    if (at < word.size() && word[at] == '0') {
        ++at;
    } else if (!digits()) {
        return false;
    }
    if (at < word.size() && word[at] == '.') {
        ++at;
        if (!digits()) return false;
    }
    if (at < word.size() && (word[at] == 'e' || word[at] == 'E')) {
        ++at;
        if (at < word.size() && (word[at] == '+' || word[at] == '-')) ++at;
        if (!digits()) return false;
    }
    return at == word.size();
}

// The tokens of the text one at a time, with the nesting depth after each.
class Scanner {
public:
    // The first token is ready after construction. The text is held by reference and must outlive
    // the scanner.
    explicit Scanner(const std::string& text) : text_(text) { advance(); }

    Token token() const { return token_; }
    // A string's characters, decoded, or a number's or a bad token's text.
    const std::string& value() const { return value_; }
    // An opening token already counts itself and a closing one no longer does: in {"a":[1]} the
    // depths at {, [, ] and } are 1, 2, 1 and 0. So an object opened at depth 1 has its commas at
    // 1 and its closing brace at 0.
    int depth() const { return depth_; }
    std::size_t offset() const { return start_; }
    bool closes() const { return token_ == Token::ObjectEnd || token_ == Token::ArrayEnd; }

    void advance() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
        start_ = at_;
        value_.clear();
        if (at_ >= text_.size()) {
            // Further calls stay at End, so callers may advance past the end without a check.
            token_ = Token::End;
            return;
        }
        const char c = text_[at_++];
        switch (c) {
            case '{':
                token_ = Token::ObjectStart;
                ++depth_;
                return;
            case '[':
                token_ = Token::ArrayStart;
                ++depth_;
                return;
            case '}':
                token_ = Token::ObjectEnd;
                --depth_;
                return;
            case ']':
                token_ = Token::ArrayEnd;
                --depth_;
                return;
            case ':':
                token_ = Token::Colon;
                return;
            case ',':
                token_ = Token::Comma;
                return;
            case '"':
                scanString();
                return;
            default:
                scanWord();
        }
    }

private:
    // After the opening quote. A string the text ends inside is the end of the text: it was cut.
    void scanString() {
        // A bad string is still read to its closing quote, so that scanning goes on after it and
        // not in the middle of its text.
        bool good = true;
        while (at_ < text_.size()) {
            // Unsigned, because bytes of UTF-8 text from 0x80 up would be negative as signed chars
            // and fail the control character test below.
            const unsigned char c = static_cast<unsigned char>(text_[at_++]);
            if (c == '"') {
                token_ = good ? Token::String : Token::Bad;
                return;
            }
            if (c == '\\') {
                // scanEscape comes first so that it runs even when the string is already bad.
                // Skipped, the quote of a later \" would be taken for the end of the string.
                good = scanEscape() && good;
            } else {
                good = good && c >= 0x20;  // a raw control character: JSON escapes them
                value_ += static_cast<char>(c);
            }
        }
        token_ = Token::End;
    }

    bool scanEscape() {
        if (at_ >= text_.size()) return false;
        const char c = text_[at_++];
        // The two arrays are read in step: the character found at an index of the first stands for
        // the one at the same index of the second. The n is at index 5 and gives a newline.
        static const char kPlain[] = "\"\\/bfnrt";
        static const char kMeant[] = "\"\\/\b\f\n\r\t";
        for (int i = 0; kPlain[i]; ++i) {
            if (c == kPlain[i]) {
                value_ += kMeant[i];
                return true;
            }
        }
        if (c != 'u') return false;
        unsigned long code = 0;
        if (!scanHex(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a low surrogate alone
        if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned long low = 0;
            // Near the end of the text compare sees fewer than two characters and reports a
            // difference, so this does not read past it.
            if (text_.compare(at_, 2, "\\u") != 0) return false;
            at_ += 2;
            if (!scanHex(low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(value_, static_cast<char32_t>(code));
        return true;
    }

    // The digits are added onto `code`, so the caller must pass zero. "00E9" gives 14 * 16 + 9 =
    // 233.
    bool scanHex(unsigned long& code) {
        if (at_ + 4 > text_.size()) return false;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            const int digit = isDigit(c)               ? c - '0'
                              : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                              : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                       : -1;
            if (digit < 0) return false;
            code = code * 16 + static_cast<unsigned long>(digit);
        }
        return true;
    }

    // A bare word up to the next delimiter: a literal, a number, or a bad token.
    void scanWord() {
        // Gives back the character that advance took, which belongs to the word.
        --at_;
        while (at_ < text_.size() && !isDelimiter(text_[at_])) value_ += text_[at_++];
        if (value_ == "true") {
            token_ = Token::True;
        } else if (value_ == "false") {
            token_ = Token::False;
        } else if (value_ == "null") {
            token_ = Token::Null;
        } else {
            token_ = isJsonNumber(value_) ? Token::Number : Token::Bad;
        }
    }

    const std::string& text_;
    std::size_t at_ = 0;
    std::size_t start_ = 0;
    Token token_ = Token::End;
    std::string value_;
    int depth_ = 0;
};

class Reader {
public:
    // The members are declared so that the scanner stands on the first token before read begins.
    // The result is moved out by read, so a Reader serves for one call.
    explicit Reader(const std::string& text) : scan_(text) {}

    SettingsText read() {
        if (scan_.token() != Token::ObjectStart) {
            damaged("not a settings file");
            return std::move(result_);
        }
        bool entriesFound = false;
        readObject([&](const std::string& name) {
            // Other top-level members, "version" included, are skipped without a look at their
            // value. An "entries" that is not an object is skipped too and ends as "no entries".
            if (name != "entries" || scan_.token() != Token::ObjectStart) return skipValue();
            entriesFound = true;
            readObject([&](const std::string& key) { return readEntry(key); }, true);
            return true;
        });
        if (!entriesFound) damaged("no entries");
        if (scan_.token() != Token::End) damaged("text after the end");
        return std::move(result_);
    }

private:
    using Member = std::function<bool(const std::string& name)>;

    void damaged(const std::string& what) {
        // Later damage is often a consequence of the first, so only the first is described.
        if (result_.damage.empty()) result_.damage = what;
    }
    void damagedHere(const char* what) {
        if (scan_.token() == Token::End) {
            damaged("cut short");
        } else if (scan_.token() == Token::Bad) {
            damaged("\"" + scan_.value().substr(0, 24) + "\" at byte " +
                    std::to_string(scan_.offset()));
        } else {
            damaged(std::string(what) + " at byte " + std::to_string(scan_.offset()));
        }
    }

    // On the object's opening brace; reads its members with `member` (which leaves the scanner
    // after the value, true when the value was whole), and leaves the scanner after the closing
    // brace. A damaged member is skipped up to the next member of this object.
    void readObject(const Member& member, bool membersAreEntries = false) {
        // Taken on the opening brace, this is the depth of the object's own commas. Its closing
        // brace shows one less.
        const int depth = scan_.depth();
        scan_.advance();
        if (scan_.token() == Token::ObjectEnd) {
            scan_.advance();
            return;
        }
        for (;;) {
            bool whole = false;
            if (scan_.token() == Token::String) {
                // Copied, because advance clears the scanner's value.
                const std::string name = scan_.value();
                scan_.advance();
                if (scan_.token() == Token::Colon) {
                    scan_.advance();
                    whole = member(name);
                }
            }
            if (!whole) {
                // In {"a":{"int":1},"b":5,"c":{"bool":true}} the 5 is no entry: it counts as lost,
                // the skip below stops at the comma after it, and a and c are both kept.
                damagedHere("an entry of no known shape");
                if (membersAreEntries) ++result_.lost;
            }
            if (scan_.depth() == depth) {
                if (whole && scan_.token() == Token::Comma) {
                    scan_.advance();
                    continue;
                }
                if (whole && scan_.token() == Token::String) {  // a comma missing
                    damagedHere("a comma missing");
                    // The scanner already stands on the next name, so nothing is skipped and no
                    // entry is lost; the file still counts as damaged.
                    continue;
                }
            }
            if (whole && scan_.token() == Token::ObjectEnd && scan_.depth() == depth - 1) {
                scan_.advance();
                return;
            }
            if (whole) damagedHere("something out of place");
            // To the next member of this object, or past its end.
            while (scan_.token() != Token::End &&
                   !(scan_.token() == Token::Comma && scan_.depth() == depth) &&
                   !(scan_.closes() && scan_.depth() < depth)) {
                scan_.advance();
            }
            if (scan_.token() == Token::End) {
                damaged("cut short");
                return;
            }
            // Read before advance replaces the token: a comma means another member may follow, a
            // closing token means this object is over.
            const bool ended = scan_.token() != Token::Comma;
            scan_.advance();
            if (ended) return;
        }
    }

    // One value of no interest, nested or not; false when it holds a bad token.
    bool skipValue() {
        if (scan_.token() != Token::ObjectStart && scan_.token() != Token::ArrayStart) {
            // A token that is no value is left in place. In {"version":,"entries":{}} readObject
            // needs to find that comma to go on with the next member.
            const bool good = scan_.token() != Token::Bad && scan_.token() != Token::End &&
                              scan_.token() != Token::Colon && scan_.token() != Token::Comma &&
                              !scan_.closes();
            if (good) scan_.advance();
            return good;
        }
        const int depth = scan_.depth();
        bool good = true;
        // Runs until a closing token brings the depth below that of the opening one. Only bad
        // tokens are noticed; the order of commas and values inside is not checked.
        do {
            scan_.advance();
            good = good && scan_.token() != Token::Bad;
        } while (scan_.token() != Token::End && scan_.depth() >= depth);
        if (scan_.token() == Token::End) return false;
        scan_.advance();
        return good;
    }

    // {"TYPE":VALUE}; kept when whole.
    bool readEntry(const std::string& key) {
        if (scan_.token() != Token::ObjectStart) return false;
        scan_.advance();
        if (scan_.token() != Token::String) return false;
        const std::string type = scan_.value();
        scan_.advance();
        if (scan_.token() != Token::Colon) return false;
        scan_.advance();
        SettingsEntry entry{SettingsEntry::Type::String, {}};
        bool converted = false;
        if (!readValue(type, entry, converted)) return false;
        scan_.advance();
        // The closing brace is required before the entry is stored. In a file cut inside 1234 the
        // number 12 looks whole, and only the missing brace shows that it is not.
        if (scan_.token() != Token::ObjectEnd) return false;
        scan_.advance();
        // A key that appears twice keeps its last whole entry.
        result_.entries[key] = std::move(entry);
        if (converted) {
            // The entry is kept, so it is not counted as lost, but the damage is recorded because
            // the file did not hold what its type says.
            ++result_.converted;
            damaged("\"" + key.substr(0, 24) + "\" written as " + type + " holds another type");
        }
        return true;
    }

    // Leaves the scanner on the value; readEntry moves past it. The texts built here have the form
    // the store's setters use, such as "1" and "0" for a bool.
    bool readValue(const std::string& type, SettingsEntry& entry, bool& converted) {
        const Token token = scan_.token();
        if (type == "string" && token == Token::String) {
            entry = {SettingsEntry::Type::String, scan_.value()};
            return true;
        }
        if (type == "bool" && (token == Token::True || token == Token::False)) {
            entry = {SettingsEntry::Type::Bool, token == Token::True ? "1" : "0"};
            return true;
        }
        if ((type != "int" && type != "float") || token != Token::Number) return false;
        const double number = std::strtod(scan_.value().c_str(), nullptr);
        if (!std::isfinite(number)) return false;  // 1e999
        if (type == "int") {
            // Under "int", 42 is plain; 3.0 becomes the int 3 and 2.5 the float 2.5, both marked
            // converted. 3000000000 is beyond int and becomes a float with the text "3e+09".
            const bool isInt =
                number == std::floor(number) && number >= INT_MIN && number <= INT_MAX;
            converted = !isInt || scan_.value().find_first_of(".eE") != std::string::npos;
            entry = isInt ? SettingsEntry{SettingsEntry::Type::Int,
                                          std::to_string(static_cast<int>(number))}
                          : SettingsEntry{SettingsEntry::Type::Float, SettingsFloatText(number)};
            return true;
        }
        // The store's getFloat reads with strtof, so a number that fits a double but overflows a
        // float is refused here.
        if (!std::isfinite(std::strtof(scan_.value().c_str(), nullptr))) return false;  // 1e39
        entry = {SettingsEntry::Type::Float, SettingsFloatText(number)};
        return true;
    }

    Scanner scan_;
    SettingsText result_;
};

}  // namespace

// Nine significant digits are enough to get the same float back: 0.1f gives "0.100000001", and
// 0.5f just "0.5". A float that was saved and read back thus keeps its text, and put sees no
// change when it is set again.
std::string SettingsFloatText(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

SettingsText ReadSettingsText(const std::string& text) {
    return Reader(text).read();
}

}  // namespace engine
