/*
 * Reads a level's JSON straight from its file and turns whatever the level reader would lose or
 * misread into findings. The path runs from the full path through the file's bytes and the parse
 * to the root object, and the first of these steps to fail ends the check with a single finding.
 * After that, the arrays are walked entry by entry and the objects field by field, adding to one
 * shared list in the order of the calls. Missing arrays, objects and numbers pass without a
 * finding.
 */
#include "tools/bubblesim/level_lint_file.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/base/regular_file.h"
#include "engine/content/file_access.h"

namespace bubblesim {

namespace {

using rapidjson::Value;

// Shows the offending value inside a message. Integers are tried before other numbers so that they
// print without decimals; arrays and objects are only named, which keeps messages short.
std::string describe(const Value& value) {
    if (value.IsString()) return "\"" + std::string(value.GetString()) + "\"";
    if (value.IsBool()) return value.GetBool() ? "true" : "false";
    if (value.IsNull()) return "null";
    if (value.IsInt64()) return std::to_string(value.GetInt64());
    if (value.IsNumber()) {
        std::string text = std::to_string(value.GetDouble());
        // std::to_string writes six decimals, so 30.5 arrives as "30.500000" and leaves as "30.5".
        // Where all the decimals are zeros the point is left last, and the next line takes it off.
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    }
    return value.IsArray() ? "an array" : "an object";
}

class FileLint {
public:
    explicit FileLint(int level) : level_(level) {}

    std::vector<LintFinding> run() {
        const std::string file = "Level/Level_" + std::to_string(level_) + ".json";
        const std::string full = engine::FileAccess::shared().fullPath(file);
        if (full.empty()) {
            return unreadable("\"" + file +
                              "\" does not exist: write the level or lower the "
                              "UI configuration's \"levelCount\"");
        }
        std::string text, reason;
        if (engine::readRegularFile(full, engine::FileAccess::kMaxFileBytes, text, reason) !=
            engine::FileReadStatus::Read) {
            return unreadable("\"" + file + "\" cannot be read: " + reason);
        }
        rapidjson::Document root;
        // The iterative parser keeps its state off the call stack, so a deeply nested file cannot
        // exhaust it. Passing the size means the text needs no terminator.
        root.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
        if (root.HasParseError()) {
            // RapidJSON's English texts end in a full stop, which is cut because the sentence goes
            // on with the byte offset.
            std::string what = rapidjson::GetParseError_En(root.GetParseError());
            if (!what.empty() && what.back() == '.') what.pop_back();
            return unreadable("\"" + file + "\" is not JSON: " + what + " at byte " +
                              std::to_string(root.GetErrorOffset()) + "; mend it there");
        }
        if (!root.IsObject()) {
            return unreadable("\"" + file + "\" holds " + describe(root) +
                              ", not the JSON object of a level");
        }
        // The order of these calls is the order of the findings. Each list holds the number fields
        // of one entry; the key field is text and is checked apart.
        entries(root, "bubble", "key", {"x", "y", "T", "I", "C"});
        entries(root, "tile", "key", {"x", "y", "T"});
        entries(root, "sub", "key", {"x", "y", "T"});
        entries(root, "ObjChance", "Key", {"P"});
        wholeNumbers(root, "Star", {"star1", "star2", "star3"});
        wholeNumbers(root, "LevelType", {"Type", "Number"});
        wholeNumber(root, "BallNumber", "\"BallNumber\"", nullptr);
        return findings_;
    }

private:
    // Replaces the whole list instead of adding to it, which keeps the promise that an unreadable
    // finding stands alone.
    std::vector<LintFinding> unreadable(const std::string& message) {
        findings_ = {MakeFinding(level_, true, "unreadable", nullptr, message)};
        return findings_;
    }

    // Each entry of the array: its key must be text, or the reader drops it; its numbers whole.
    void entries(const Value& root, const char* array, const char* key,
                 std::initializer_list<const char*> numbers) {
        const auto found = root.FindMember(array);
        if (found == root.MemberEnd() || !found->value.IsArray()) return;
        const Value& list = found->value;
        for (rapidjson::SizeType index = 0; index < list.Size(); ++index) {
            const Value& entry = list[index];
            // Entries are counted from 0, as in the array, so the first one is "entry 0".
            const std::string where =
                "\"" + std::string(array) + "\" entry " + std::to_string(index);
            if (!entry.IsObject()) {
                add("dropped-entry", nullptr,
                    where + " is " + describe(entry) + ", not an object: the game skips it; " +
                        "remove it");
                continue;
            }
            // cellOf always yields a cell, so hasCell decides whether it means anything: an entry
            // without "x" or "y" must not be reported as lying at 0,0.
            const game::RowCol cell = cellOf(entry);
            const bool hasCell = entry.HasMember("x") && entry.HasMember("y");
            const auto named = entry.FindMember(key);
            if (named == entry.MemberEnd() || !named->value.IsString()) {
                add("dropped-entry", hasCell ? &cell : nullptr,
                    where + " has no \"" + key + "\" text" +
                        (named == entry.MemberEnd()
                             ? ""
                             : " (it holds " + describe(named->value) + ")") +
                        ": the game skips it; give it a catalogue key or remove it");
                // The entry is dropped as a whole, so its numbers no longer matter and it gets one
                // finding.
                continue;
            }
            for (const char* number : numbers) {
                wholeNumber(entry, number, where + "'s \"" + number + "\"",
                            hasCell ? &cell : nullptr);
            }
        }
    }

    void wholeNumbers(const Value& root, const char* object,
                      std::initializer_list<const char*> numbers) {
        const auto found = root.FindMember(object);
        if (found == root.MemberEnd() || !found->value.IsObject()) return;
        for (const char* number : numbers) {
            wholeNumber(found->value, number, "\"" + std::string(object) + "\" \"" + number + "\"",
                        nullptr);
        }
    }

    void wholeNumber(const Value& object, const char* name, const std::string& what,
                     const game::RowCol* cell) {
        const auto found = object.FindMember(name);
        // An absent field is accepted; a present one must be stored as an int, so 30.5, the text
        // "30" and null are all reported.
        if (found == object.MemberEnd() || found->value.IsInt()) return;
        add("not-whole-number", cell,
            what + " is " + describe(found->value) +
                ", not a whole number: the game reads it as 0; write a whole number");
    }

    // A coordinate that is missing or not an int becomes 0, the value the messages say the game
    // reads.
    static game::RowCol cellOf(const Value& entry) {
        const auto coordinate = [&](const char* name) {
            const auto found = entry.FindMember(name);
            return found != entry.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 0;
        };
        return {coordinate("x"), coordinate("y")};
    }

    void add(const char* code, const game::RowCol* cell, const std::string& message) {
        findings_.push_back(MakeFinding(level_, true, code, cell, message));
    }

    int level_;
    std::vector<LintFinding> findings_;
};

}  // namespace

std::vector<LintFinding> LintLevelFile(int level) {
    return FileLint(level).run();
}

}  // namespace bubblesim
