/*
 * Declares how content records become JSON text: one overload of Write per record type, each
 * sending its output through a JsonWriter into the string buffer that writer was built on.
 * WriteList ties the overloads together by calling Write on each element of a container, so the
 * element type alone selects the code that runs.
 */
#pragma once
// The game's content records as JSON, field names as in the code.

#include <string>
#include <vector>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "game/data/bubble_data.h"
#include "game/data/catalogue_object.h"
#include "game/data/level_data.h"
#include "game/data/level_map_data.h"
#include "game/data/ui_config.h"

namespace bubblesim {

class JsonWriter : public rapidjson::PrettyWriter<rapidjson::StringBuffer> {
public:
    // The base writer keeps a pointer to the buffer, so the buffer must outlive this object.
    explicit JsonWriter(rapidjson::StringBuffer& buffer);

    void field(const char* name, int value);
    void field(const char* name, float value);
    void field(const char* name, bool value);
    // Pass a std::string, not a literal: a pointer converts to bool by a standard conversion,
    // which ranks above building a std::string, so a literal would pick the bool overload.
    void field(const char* name, const std::string& value);
    void text(const std::string& value);
};

// Catalogue rows and the level map.
void Write(JsonWriter& json, const game::BUBBLE_DATA& bubble);
void Write(JsonWriter& json, const game::CatalogueObject& object);
void Write(JsonWriter& json, const game::UserLevelData& level);
// A level and its entries.
void Write(JsonWriter& json, const game::LevelData& level);
void Write(JsonWriter& json, const game::LEVELDATA& bubble);
void Write(JsonWriter& json, const game::CellObject& object);
void Write(JsonWriter& json, const game::ObjChance& chance);
// The UI configuration and its records.
void Write(JsonWriter& json, const game::UiConfig& config);
void Write(JsonWriter& json, const game::INITSKILL& skill);
void Write(JsonWriter& json, const game::GUIDITEM& page);
void Write(JsonWriter& json, const game::GUIDPARAM& guide);
void Write(JsonWriter& json, const game::SHOPCONFIG& pack);
void Write(JsonWriter& json, const game::SKILLIT& offer);
void Write(JsonWriter& json, const game::SKILLITEMS& skill);
void Write(JsonWriter& json, const game::GOALMAP& goal);
void Write(JsonWriter& json, const game::SCROLLVIEWBG& background);
void Write(JsonWriter& json, const game::SCROLLMENUPIC& picture);
void Write(JsonWriter& json, const game::SCOREPARAM& score);
void Write(JsonWriter& json, const game::ENCOURAGE& words);
void Write(JsonWriter& json, const game::LAVEBUBBLECOLOR& band);
void Write(JsonWriter& json, const game::BUYNOTICE& notice);
void Write(JsonWriter& json, const game::SELECTEDNOTICE& notice);
void Write(JsonWriter& json, const game::COMBOFONT& font);
void Write(JsonWriter& json, const game::COMBOFONTPARAM& counter);
void Write(JsonWriter& json, const game::COMBOARM& arm);
void Write(JsonWriter& json, const game::COMBOARMPARAM& badge);

// Writes the key as well as the array, so an object must be open when it is called. An empty
// container still gives the key with [] rather than no member. Write is also looked up through
// JsonWriter's namespace at instantiation, so an overload declared further down is found.
template <class Records>
void WriteList(JsonWriter& json, const char* name, const Records& records) {
    json.Key(name);
    json.StartArray();
    for (const auto& record : records) Write(json, record);
    json.EndArray();
}

}  // namespace bubblesim
