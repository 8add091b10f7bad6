#pragma once
// Runs `body` with a JSON writer and prints what it wrote, with a final line feed.

#include <rapidjson/writer.h>

#include <ostream>
#include <string>

#include "tools/bubblesim/content_json.h"

namespace bubblesim {

template <class Body>
void PrintJson(std::ostream& out, Body body) {
    rapidjson::StringBuffer buffer;
    JsonWriter json(buffer);
    body(json);
    out << buffer.GetString() << "\n";
}

// One JSON object on one line: the lines the game's runs print (shots, screens, steps, ends).
using LineWriter = rapidjson::Writer<rapidjson::StringBuffer>;

inline void Text(LineWriter& json, const std::string& value) {
    json.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

// `body` writes the members of the object.
template <class Body>
void PrintJsonLine(std::ostream& out, Body body) {
    rapidjson::StringBuffer buffer;
    LineWriter json(buffer);
    json.StartObject();
    body(json);
    json.EndObject();
    out << buffer.GetString() << "\n";
}

}  // namespace bubblesim
