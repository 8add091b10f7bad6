#pragma once
// Member reads for the game's JSON content (level files, the UI configuration). A member that is
// missing reads as 0, false or "not there"; one of the wrong type does too, with a log line, so a
// designer's typo shows in the log rather than as a crash.

#include <string>

#include <rapidjson/document.h>

namespace game {

// Parses without recursion, so deeply nested input cannot exhaust the stack. False (logged with
// `what`) when the text is not JSON or its root is not an object.
bool ParseJsonObject(const std::string& text, rapidjson::Document& document, const char* what);

// A 32-bit JSON integer; anything else reads as 0.
int JsonInt(const rapidjson::Value& object, const char* name);
// Any JSON number, narrowed to float.
float JsonFloat(const rapidjson::Value& object, const char* name);
// Any JSON number, truncated toward zero and clamped to the int range.
int JsonTruncatedInt(const rapidjson::Value& object, const char* name);
// Only the literal true is true.
bool JsonBool(const rapidjson::Value& object, const char* name);
// False when the member is missing or not a string; `out` is then left alone.
bool JsonText(const rapidjson::Value& object, const char* name, std::string& out);
// The member's text, or "" when it is missing or not a string.
std::string JsonTextOr(const rapidjson::Value& object, const char* name,
                       const std::string& fallback = "");
// The member if it is an array / an object, else null.
const rapidjson::Value* JsonArray(const rapidjson::Value& object, const char* name);
const rapidjson::Value* JsonObject(const rapidjson::Value& object, const char* name);

}  // namespace game
