#pragma once
// Runs `body` with a JSON writer and prints what it wrote, with a final line feed.

#include <ostream>

#include "tools/bubblesim/content_json.h"

namespace bubblesim {

template <class Body>
void PrintJson(std::ostream& out, Body body) {
    rapidjson::StringBuffer buffer;
    JsonWriter json(buffer);
    body(json);
    out << buffer.GetString() << "\n";
}

}  // namespace bubblesim
