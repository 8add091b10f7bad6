#pragma once
// The page's host object as the game's script host (engine/platform/script_host.h): the host
// methods are the JavaScript functions `Module.bubbleHost[className][name]` (web/host.js),
// called with the arguments as JSON values.

#include "engine/platform/script_host.h"

namespace engine {

class WebScriptHost : public ScriptHost {
public:
    bool hasMethod(const char* className, const char* name) override;
    std::optional<int> call(const char* className, const char* name,
                            const std::vector<HostArgument>& arguments) override;
};

}  // namespace engine
