/*
 * Maps content records to JSON at compile time. A record with a field table is walked by the Write
 * template, which hands each member to the detail::WriteMember overload for its type; lists and
 * nested records lead back to Write, so nesting can go to any depth. Level types have overloads of
 * their own, which win over the template.
 */
#pragma once
// The game's content records as JSON, field names as in the code.

#include <array>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "game/data/catalogue_fields.h"
#include "game/data/level_data.h"
#include "game/data/record_fields.h"
#include "game/data/ui_config_fields.h"

namespace bubblesim {

class JsonWriter : public rapidjson::PrettyWriter<rapidjson::StringBuffer> {
public:
    explicit JsonWriter(rapidjson::StringBuffer& buffer);

    void field(const char* name, int value);
    void field(const char* name, float value);
    void field(const char* name, bool value);
    // Pass a std::string here: a plain char pointer would pick the bool overload, a built-in
    // conversion that ranks above building a string.
    void field(const char* name, const std::string& value);
    void text(const std::string& value);
};

// A level and its entries.
void Write(JsonWriter& json, const game::LevelData& level);
void Write(JsonWriter& json, const game::LEVELDATA& bubble);
void Write(JsonWriter& json, const game::CellObject& object);
void Write(JsonWriter& json, const game::ObjChance& chance);
// A record with a field table (game/data/record_fields.h): an object of its fields.
template <class Record, class = std::enable_if_t<game::HasFields<Record>::value>>
void Write(JsonWriter& json, const Record& record);

// An empty list still writes its key, with an empty array.
template <class Records>
void WriteList(JsonWriter& json, const char* name, const Records& records) {
    json.Key(name);
    json.StartArray();
    for (const auto& record : records) Write(json, record);
    json.EndArray();
}

namespace detail {
inline void WriteMember(JsonWriter& json, const char* key, int value) {
    json.field(key, value);
}
inline void WriteMember(JsonWriter& json, const char* key, float value) {
    json.field(key, value);
}
inline void WriteMember(JsonWriter& json, const char* key, bool value) {
    json.field(key, value);
}
inline void WriteMember(JsonWriter& json, const char* key, game::BubbleKind kind) {
    json.field(key, static_cast<int>(kind));
}
inline void WriteMember(JsonWriter& json, const char* key, const std::string& value) {
    json.field(key, value);
}
// The elements need a Write overload, so a vector of plain ints does not compile here.
template <class Record>
void WriteMember(JsonWriter& json, const char* key, const std::vector<Record>& records) {
    WriteList(json, key, records);
}
template <class Record, std::size_t N>
void WriteMember(JsonWriter& json, const char* key, const std::array<Record, N>& records) {
    WriteList(json, key, records);
}
template <class Record, class = std::enable_if_t<game::HasFields<Record>::value>>
void WriteMember(JsonWriter& json, const char* key, const Record& record) {
    json.Key(key);
    Write(json, record);
}
}  // namespace detail

// The qualified detail:: call sees just the WriteMember overloads declared above this point, so a
// new member type needs its overload there.
template <class Record, class>
void Write(JsonWriter& json, const Record& record) {
    json.StartObject();
    game::ForEachField<Record>(
        [&](const auto& field) { detail::WriteMember(json, field.key, record.*field.member); });
    json.EndObject();
}

}  // namespace bubblesim
