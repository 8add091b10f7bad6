/*
 * Turns a level and its entries into indented JSON. JsonWriter joins key and value into one call
 * on top of RapidJSON's pretty writer, and the Write overloads spell out their records member by
 * member. The level's Write drives the others through WriteList, which picks the overload by entry
 * type, and all of them append to one buffer in call order.
 */
#include "tools/bubblesim/content_json.h"

#include "tools/bubblesim/json_number.h"

namespace bubblesim {

using namespace game;

// The base class keeps a pointer to the buffer, so the buffer must outlive the writer.
JsonWriter::JsonWriter(rapidjson::StringBuffer& buffer)
    : rapidjson::PrettyWriter<rapidjson::StringBuffer>(buffer) {
    SetIndent(' ', 2);
}

void JsonWriter::field(const char* name, int value) {
    Key(name);
    Int(value);
}
void JsonWriter::field(const char* name, float value) {
    Key(name);
    WriteShortestFloat(*this, value);  // a CSV cell can say "inf": null
}
void JsonWriter::field(const char* name, bool value) {
    Key(name);
    Bool(value);
}
void JsonWriter::field(const char* name, const std::string& value) {
    Key(name);
    text(value);
}
// The length is passed along, so a zero byte inside the string does not cut it short.
void JsonWriter::text(const std::string& value) {
    String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

void Write(JsonWriter& json, const LEVELDATA& bubble) {
    json.StartObject();
    json.field("key", bubble.key);
    json.field("x", bubble.x);
    json.field("y", bubble.y);
    json.field("T", bubble.T);
    json.field("I", bubble.I);
    json.field("C", bubble.C);
    json.field("F", bubble.F);
    json.EndObject();
}

void Write(JsonWriter& json, const CellObject& object) {
    json.StartObject();
    json.field("key", object.key);
    json.field("x", object.x);
    json.field("y", object.y);
    json.field("T", object.T);
    json.EndObject();
}

void Write(JsonWriter& json, const ObjChance& chance) {
    json.StartObject();
    json.field("Key", chance.Key);
    json.field("P", chance.P);
    json.EndObject();
}

void Write(JsonWriter& json, const LevelData& level) {
    json.StartObject();
    WriteList(json, "bubble", level.bubbles);
    WriteList(json, "tile", level.tiles);
    WriteList(json, "sub", level.subs);
    WriteList(json, "ObjChance", level.objChances);
    json.Key("Star");
    json.StartObject();
    json.field("star1", level.star1);
    json.field("star2", level.star2);
    json.field("star3", level.star3);
    json.EndObject();
    json.Key("LevelType");
    json.StartObject();
    // The cast makes this the number behind the goal type, not a name, so renumbering the type
    // changes the output.
    json.field("Type", static_cast<int>(level.goalType));
    json.field("Number", level.goalNumber);
    json.field("Key", level.goalKey);
    json.EndObject();
    json.field("BallNumber", level.ballNumber);
    json.EndObject();
}

}  // namespace bubblesim
