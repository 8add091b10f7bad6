/*
 * Parses JSON text and reads single members with a fixed result for absent or mistyped ones. The
 * readers share one look-up that yields null for a missing member, which they treat as silent
 * absence; the type check comes after it. Number readers also bring the value into the target's
 * range before casting.
 */
#include "game/data/json_fields.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include <rapidjson/error/en.h>

#include "engine/base/log.h"

namespace game {
namespace {

const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
    // Asking a non-object for a member is an error in RapidJSON, so array elements of any type can
    // be passed in.
    if (!object.IsObject()) return nullptr;
    auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

void logWrongType(const char* name, const char* wanted) {
    engine::Log::write("json: \"%s\" is not %s, read as empty", name, wanted);
}

}  // namespace

bool ParseJsonObject(const std::string& text, rapidjson::Document& document, const char* what) {
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        engine::Log::write("json: %s is not JSON (%s at byte %zu)", what,
                           rapidjson::GetParseError_En(document.GetParseError()),
                           document.GetErrorOffset());
        return false;
    }
    // The parser accepts any JSON value as root, such as [1], so success alone does not prove
    // there are members to read.
    if (!document.IsObject()) {
        engine::Log::write("json: %s is not a JSON object", what);
        return false;
    }
    return true;
}

int JsonInt(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* value = member(object, name);
    if (!value) return 0;
    // Both 3.0 and 3000000000 fail this test and read as 0 with a log line.
    if (value->IsInt()) return value->GetInt();
    logWrongType(name, "a 32-bit integer");
    return 0;
}

float JsonFloat(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* value = member(object, name);
    if (!value) return 0;
    if (!value->IsNumber()) {
        logWrongType(name, "a number");
        return 0;
    }
    double number = value->GetDouble();  // beyond the float range the cast would be undefined
    return static_cast<float>(std::fmax(-FLT_MAX, std::fmin(FLT_MAX, number)));
}

int JsonTruncatedInt(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* value = member(object, name);
    if (!value) return 0;
    if (!value->IsNumber()) {
        logWrongType(name, "a number");
        return 0;
    }
    // Truncation gives 2 for 2.9 and -2 for -2.9. The limits are compared as doubles because
    // casting an out-of-range value is undefined.
    double number = std::trunc(value->GetDouble());
    if (number >= INT_MAX) return INT_MAX;
    if (number <= INT_MIN) return INT_MIN;
    return static_cast<int>(number);
}

bool JsonBool(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* value = member(object, name);
    // Unlike the number and text readers, a wrong type such as 1 or "true" gives false without a
    // log line.
    return value && value->IsTrue();
}

bool JsonText(const rapidjson::Value& object, const char* name, std::string& out) {
    const rapidjson::Value* value = member(object, name);
    if (!value) return false;
    if (!value->IsString()) {
        logWrongType(name, "a string");
        return false;
    }
    // Copying by length keeps text after an embedded zero character.
    out.assign(value->GetString(), value->GetStringLength());
    return true;
}

std::string JsonTextOr(const rapidjson::Value& object, const char* name,
                       const std::string& fallback) {
    std::string text;
    // A member that is present but empty returns "", not the fallback.
    return JsonText(object, name, text) ? text : fallback;
}

// The result points into the parsed document and must not be used after that document is gone. A
// wrong type gives null without logging.
const rapidjson::Value* JsonArray(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* value = member(object, name);
    return value && value->IsArray() ? value : nullptr;
}

const rapidjson::Value* JsonObject(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* value = member(object, name);
    return value && value->IsObject() ? value : nullptr;
}

}  // namespace game
