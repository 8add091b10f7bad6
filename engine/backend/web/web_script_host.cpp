/*
 * Passes the game's host calls to the page: a call's arguments become one JSON array, in the order
 * given, and the page's answer comes back as a double in which NaN stands for no answer.
 */
#include "engine/backend/web/web_script_host.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/web/web_library.h"

namespace engine {

bool WebScriptHost::hasMethod(const char* className, const char* name) {
    return bubble_host_has(className, name) != 0;
}

std::optional<int> WebScriptHost::call(const char* className, const char* name,
                                       const std::vector<HostArgument>& arguments) {
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> json(text);
    json.StartArray();
    for (const HostArgument& argument : arguments) {
        switch (argument.kind) {
            case HostArgument::Kind::Text:
                json.String(argument.text.c_str(), rapidjson::SizeType(argument.text.size()));
                break;
            case HostArgument::Kind::Integer:
                json.Int(argument.integer);
                break;
            case HostArgument::Kind::Real:
                // JSON has no NaN or infinity, and the writer refuses them by default, which would
                // leave the array malformed; zero keeps the later arguments in position.
                json.Double(std::isfinite(argument.real) ? argument.real : 0.0);
                break;
        }
    }
    json.EndArray();
    const double answer = bubble_host_call(className, name, text.GetString());
    if (std::isnan(answer)) return std::nullopt;
    // Clamped before rounding so that the result fits an int: 3e9 becomes 2147483647.
    return static_cast<int>(std::lround(std::clamp(answer, -2147483648.0, 2147483647.0)));
}

}  // namespace engine
