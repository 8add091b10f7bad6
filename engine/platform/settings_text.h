#pragma once
// The settings file's text read entry by entry, so that damage costs only the entries it
// touches. The file is a JSON object of typed entries, for example
//   {"version":1,"entries":{"level":{"int":3},"music":{"bool":true},"name":{"string":"MTIz"}}}
// (every build so far wrote version 1; the reader does not look at the number).
//
// A token the format cannot hold (NaN, 1e999, a broken string), an entry of no known shape or a
// file cut short loses the entries it touches; the reader then goes on at the next entry and
// every whole entry before and after it is read back. A number stored as another number type
// ({"int":4.5}) is read as that number.

#include <map>
#include <string>

namespace engine {

struct SettingsEntry {
    enum class Type { String, Bool, Int, Float };
    Type type;
    std::string text;  // the value as the store keeps it: a string's bytes, "1"/"0", digits
};
using SettingsEntries = std::map<std::string, SettingsEntry>;

struct SettingsText {
    SettingsEntries entries;
    int lost = 0;        // entries dropped
    int converted = 0;   // entries read as another type than the one they were written with
    std::string damage;  // the first damage met ("NaN at byte 52"); empty for a whole file
    // Exactly as a save writes it: nothing lost, nothing converted, nothing around it damaged.
    bool whole() const { return damage.empty(); }
};

SettingsText ReadSettingsText(const std::string& text);
// A float entry's text: enough digits to read back the same float.
std::string SettingsFloatText(double value);

}  // namespace engine
