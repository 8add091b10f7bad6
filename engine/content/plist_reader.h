#pragma once
// Reads Apple XML property lists (the physics shape files under "box2d/" among them):
//   <plist version="1.0"><dict><key>bodies</key><dict>...</dict></dict></plist>
// <dict>, <array>, <string>, <integer>, <real>, <true/> and <false/> become values of those
// types; <date> and <data> are read as strings (data without its line breaks and indents).
// A later entry of a dictionary replaces an earlier one with the same key.
//
// A missing, malformed or foreign file gives an empty dictionary and one log line: broken XML,
// a root other than <plist> with one value, an unknown tag, a key without a value, numbers that
// do not parse, or containers nested deeper than kMaxDepth (a hostile file cannot exhaust the
// stack).

#include <string>

#include "engine/content/file_access.h"
#include "engine/content/plist_value.h"

namespace engine {

class PlistReader {
public:
    static constexpr int kMaxDepth = 64;

    // A content path, read through `files`.
    static PlistValue readFile(const std::string& path,
                               const FileAccess& files = FileAccess::shared());
    // `source` names the text in the log line.
    static PlistValue readString(const std::string& text, const std::string& source = "text");
};

}  // namespace engine
