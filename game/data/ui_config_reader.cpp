// Reading "UI/ui_cfg.json" into UiConfig through the records' field tables.
#include <rapidjson/document.h>

#include <array>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/log.h"
#include "engine/content/file_access.h"
#include "game/data/json_fields.h"
#include "game/data/ui_config.h"
#include "game/data/ui_config_fields.h"

namespace game {
namespace {

using rapidjson::Value;

template <class Member>
constexpr bool kPlain = std::is_same_v<Member, int> || std::is_same_v<Member, float> ||
                        std::is_same_v<Member, bool> || std::is_same_v<Member, std::string>;

template <class Record>
void readRecord(const Value& object, Record& record);

void readValue(const Value& object, const char* key, int& out, FieldRead read) {
    out = read == FieldRead::Truncated ? JsonTruncatedInt(object, key) : JsonInt(object, key);
}
void readValue(const Value& object, const char* key, float& out, FieldRead) {
    out = JsonFloat(object, key);
}
void readValue(const Value& object, const char* key, bool& out, FieldRead) {
    out = JsonBool(object, key);
}
void readValue(const Value& object, const char* key, std::string& out, FieldRead) {
    out = JsonTextOr(object, key);
}

// Empties the list, then appends one record per element of the member's array.
template <class Record, class Owner>
void readCompound(const Value& object, const char* key, std::vector<Record>& list, const Owner&) {
    list.clear();
    const Value* array = JsonArray(object, key);
    if (!array) return;
    for (const Value& element : array->GetArray()) {
        Record record;
        readRecord(element, record);
        list.push_back(record);
    }
}

// A skill's offers: the first three of the array, the others dropped with a log line.
void readCompound(const Value& object, const char* key, std::array<SKILLIT, 3>& offers,
                  const SKILLITEMS& skill) {
    const Value* array = JsonArray(object, key);
    if (!array) return;
    rapidjson::SizeType count = array->Size();
    if (count > offers.size()) {
        engine::Log::write("ui config: skill %d has %u offers, the first %zu are kept",
                           skill.skillth, count, offers.size());
        count = static_cast<rapidjson::SizeType>(offers.size());
    }
    for (rapidjson::SizeType i = 0; i < count; ++i) readRecord((*array)[i], offers[i]);
}

// A record held in an object member; a missing member or one of another type reads as {}.
template <class Record, class Owner, class = std::enable_if_t<HasFields<Record>::value>>
void readCompound(const Value& object, const char* key, Record& record, const Owner&) {
    static const Value kEmpty(rapidjson::kObjectType);
    const Value* member = JsonObject(object, key);
    readRecord(member ? *member : kEmpty, record);
}

template <class Record>
void readRecord(const Value& object, Record& record) {
    // The plain values first, so that a list's log line can name the record it belongs to.
    ForEachField<Record>([&](const auto& field) {
        auto& member = record.*field.member;
        if constexpr (kPlain<std::decay_t<decltype(member)>>) {
            if (field.read != FieldRead::NotRead) readValue(object, field.key, member, field.read);
        }
    });
    ForEachField<Record>([&](const auto& field) {
        auto& member = record.*field.member;
        if constexpr (!kPlain<std::decay_t<decltype(member)>>) {
            readCompound(object, field.key, member, record);
        }
    });
}

}  // namespace

bool UiConfig::InitUiConfig(const char* path) {
    std::string text;
    if (!path || !engine::FileAccess::shared().readAll(path, text)) {
        engine::Log::write("ui config: %s cannot be read", path ? path : "(no path)");
        return false;
    }
    rapidjson::Document root;
    if (!ParseJsonObject(text, root, path)) return false;
    readRecord(root, *this);
    add3bubblenum = 3;  // not in the file
    return true;
}

}  // namespace game
