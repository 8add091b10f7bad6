/*
 * Turns property list XML into a tree of PlistValue in two stages: pugixml parses the text into
 * nodes, then Builder walks them. Its plist method checks the root and hands the single element
 * inside to value, which reads leaves itself and passes containers to dictionary or array; these
 * call value again one level deeper. A fault anywhere returns false through all the callers, so
 * one bad leaf refuses the whole document instead of giving a partial tree.
 */
#include "engine/content/plist_reader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <pugixml.hpp>

#include "engine/base/log.h"

namespace engine {

namespace {

// Builds values from the XML tree; the first fault stops the walk and is kept for the log line.
class Builder {
public:
    // <plist> holding exactly one value.
    bool plist(const pugi::xml_node& root, PlistValue& out);
    const std::string& fault() const { return fault_; }

private:
    // Returns false so that a check can record its reason and leave in one statement.
    bool fail(const std::string& why) {
        if (fault_.empty()) fault_ = why;
        return false;
    }
    bool value(const pugi::xml_node& node, int depth, PlistValue& out);
    bool dictionary(const pugi::xml_node& node, int depth, PlistValue& out);
    bool array(const pugi::xml_node& node, int depth, PlistValue& out);
    bool text(const pugi::xml_node& node, std::string& out);
    bool elementsOnly(const pugi::xml_node& node);

    std::string fault_;
};

bool isBlank(const char* text) {
    // strspn counts the leading blanks; if the NUL comes right after them there is nothing else,
    // so an empty text is blank too.
    return text[std::strspn(text, " \t\r\n")] == '\0';
}

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    // For a text of blanks alone, substr would throw on npos. Otherwise "  12 " has its first kept
    // character at 2 and its last at 3, giving a length of 2.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string withoutBlanks(const std::string& text) {
    std::string kept;
    for (char c : text) {
        if (!std::strchr(" \t\r\n", c)) kept += c;
    }
    return kept;
}

// Content text in a log line, cut short so a hostile file cannot flood the log.
std::string quoted(const std::string& text) {
    const std::size_t kShown = 40;
    return "\"" + (text.size() > kShown ? text.substr(0, kShown) + "..." : text) + "\"";
}

// Gives back `node` itself when it is already an element, so callers pass next_sibling() to move
// on. The result is a null node when no element is left.
pugi::xml_node nextElement(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
}

// from_chars ignores the locale, unlike strtod. A C++ library without from_chars for floats
// (Emscripten's) reads them with strtod, whose only locale there is "C", refusing what
// from_chars refuses: leading blanks and hexadecimal.
template <class Number>
std::from_chars_result readNumber(const char* begin, const char* end, Number& out) {
#ifndef __cpp_lib_to_chars
    if constexpr (std::is_floating_point_v<Number>) {
        const bool refused =
            begin == end || std::isspace(static_cast<unsigned char>(*begin)) ||
            std::find_if(begin, end, [](char c) { return c == 'x' || c == 'X'; }) != end;
        if (refused) return {begin, std::errc::invalid_argument};
        char* stop = nullptr;
        // strtod sets errno on a range error but does not clear it on success, so an old ERANGE
        // would refuse a good number.
        errno = 0;
        const double value = std::strtod(begin, &stop);  // `begin` ends with a NUL
        if (stop == begin) return {begin, std::errc::invalid_argument};
        if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
        out = static_cast<Number>(value);
        return {stop, std::errc()};
    } else {
        return std::from_chars(begin, end, out);
    }
#else
    return std::from_chars(begin, end, out);
#endif
}

// The whole text must be the number.
template <class Number>
bool parseNumber(const std::string& text, Number& out) {
    std::string digits = trimmed(text);
    const char* begin = digits.c_str();
    const char* end = begin + digits.size();
    // from_chars takes a minus but no plus, so a leading plus is stepped over: " +12 " is trimmed
    // to "+12" and read as 12. "12px" is refused below because reading stops at the p, before the
    // end.
    if (begin != end && *begin == '+') ++begin;
    auto [stop, error] = readNumber(begin, end, out);
    return begin != end && error == std::errc() && stop == end;
}

// Containers hold elements and layout whitespace, nothing else.
bool Builder::elementsOnly(const pugi::xml_node& node) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element) continue;
        // Such blanks do arrive: parse_ws_pcdata_single keeps whitespace that is the only child,
        // as in a dictionary holding just a line break. CDATA is refused here even when blank.
        if (child.type() == pugi::node_pcdata && isBlank(child.value())) continue;
        return fail(std::string("stray text in <") + node.name() + ">");
    }
    return true;
}

// Every piece of text and CDATA of a leaf element, which holds no elements.
bool Builder::text(const pugi::xml_node& node, std::string& out) {
    out.clear();
    // A leaf's content may be split over several nodes, so the pieces are joined in order: text
    // "ab" followed by CDATA "cd" reads as "abcd". No children give an empty text.
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_pcdata && child.type() != pugi::node_cdata) {
            return fail(std::string("<") + node.name() + "> holds more than text");
        }
        out += child.value();
    }
    return true;
}

bool Builder::dictionary(const pugi::xml_node& node, int depth, PlistValue& out) {
    if (!elementsOnly(node)) return false;
    PlistValue::Dictionary entries;
    // Each turn takes a key and the element after it. The entries gather in a local map, so `out`
    // is written only once every pair has been read.
    for (pugi::xml_node key = node.first_child(); key; key = key.next_sibling()) {
        if (key.type() != pugi::node_element) continue;
        if (std::strcmp(key.name(), "key") != 0) {
            return fail("tag " + quoted(key.name()) + " where a <key> belongs");
        }
        std::string name;
        if (!text(key, name)) return false;
        pugi::xml_node item = nextElement(key.next_sibling());
        if (!item) return fail("key " + quoted(name) + " has no value");
        PlistValue entry;
        if (!value(item, depth + 1, entry)) return false;
        entries[name] = std::move(entry);
        // Resumes from the value; the loop step then moves past it. Without this the value would
        // be met next and refused as not being a key.
        key = item;
    }
    out = PlistValue::ofDictionary(std::move(entries));
    return true;
}

bool Builder::array(const pugi::xml_node& node, int depth, PlistValue& out) {
    if (!elementsOnly(node)) return false;
    PlistValue::Array items;
    for (pugi::xml_node item : node.children()) {
        if (item.type() != pugi::node_element) continue;
        // The item is filled in place. The reference from back() stays valid because nothing is
        // added to `items` until the call returns.
        items.emplace_back();
        if (!value(item, depth + 1, items.back())) return false;
    }
    out = PlistValue::ofArray(std::move(items));
    return true;
}

bool Builder::value(const pugi::xml_node& node, int depth, PlistValue& out) {
    const std::string tag = node.name();
    if (tag == "dict" || tag == "array") {
        // The top value has depth 1, so a container at depth 64 is read and one at 65 is refused
        // before recursing. Leaves are not tested, since they do not recurse.
        if (depth > PlistReader::kMaxDepth) return fail("nested deeper than the limit");
        return tag == "dict" ? dictionary(node, depth, out) : array(node, depth, out);
    }
    static const char* const kLeaves[] = {"string", "date", "data", "integer",
                                          "real",   "true", "false"};
    if (std::none_of(std::begin(kLeaves), std::end(kLeaves),
                     [&](const char* leaf) { return tag == leaf; })) {
        return fail("unknown tag " + quoted(tag));
    }
    std::string content;
    if (!text(node, content)) return false;
    if (tag == "string" || tag == "date") {
        // Kept with its surrounding blanks, unlike the numbers, which parseNumber trims.
        out = PlistValue::ofString(content);
    } else if (tag == "data") {
        out = PlistValue::ofString(withoutBlanks(content));
    } else if (tag == "integer") {
        int64_t number = 0;
        // A number beyond 64 bits fails here as well, since from_chars reports it as out of range.
        if (!parseNumber(content, number)) return fail("bad integer " + quoted(content));
        out = PlistValue::ofInteger(number);
    } else if (tag == "real") {
        double number = 0;
        if (!parseNumber(content, number)) return fail("bad real " + quoted(content));
        out = PlistValue::ofReal(number);
    } else {
        // Only true and false get this far. Blanks between their opening and closing tags are
        // accepted.
        if (!isBlank(content.c_str())) return fail("<" + tag + "> holds text");
        out = PlistValue::ofBoolean(tag == "true");
    }
    return true;
}

bool Builder::plist(const pugi::xml_node& root, PlistValue& out) {
    if (std::strcmp(root.name(), "plist") != 0) {
        return fail("root is " + quoted(root.name()) + ", not <plist>");
    }
    if (!elementsOnly(root)) return false;
    pugi::xml_node top = nextElement(root.first_child());
    // Looks past the first element for another, so an empty plist and one with two values are both
    // refused.
    if (!top || nextElement(top.next_sibling())) return fail("<plist> must hold one value");
    return value(top, 1, out);
}

// Logs and returns the empty dictionary together, so each failing path of the reader makes one log
// line.
PlistValue refused(const std::string& source, const std::string& why) {
    Log::write("plist: %s refused: %s", source.c_str(), why.c_str());
    return PlistValue();
}

}  // namespace

PlistValue PlistReader::readString(const std::string& text, const std::string& source) {
    // Owns the nodes that Builder's handles point into, so it must outlive the walk. The result
    // holds its own strings and does not depend on it.
    pugi::xml_document document;
    // Whitespace that is all of a <string> is its value; pugixml drops it by default.
    pugi::xml_parse_result parsed = document.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) return refused(source, std::string("not XML: ") + parsed.description());

    Builder builder;
    PlistValue result;
    if (!builder.plist(document.document_element(), result)) {
        return refused(source, builder.fault());
    }
    return result;
}

PlistValue PlistReader::readFile(const std::string& path, const FileAccess& files) {
    std::string text;
    if (!files.readAll(path, text)) return refused("\"" + path + "\"", "no readable content file");
    return readString(text, "\"" + path + "\"");
}

}  // namespace engine
