#pragma once
// A host reached through a script engine instead of a Java VM: the web page's host object, with
// the same static methods, by class and name, as the phone's Java host. The web backend installs
// one; the game's host calls (game/platform/host_call.h) use it when there is no Java VM.
//
// Single-threaded like the rest of the engine.

#include <optional>
#include <string>
#include <vector>

namespace engine {

// One argument of a host method, as the method's signature gives it.
struct HostArgument {
    enum class Kind { Text, Integer, Real };
    Kind kind = Kind::Integer;
    std::string text;  // UTF-8
    int integer = 0;
    float real = 0;
};

class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    // The installed host, or null. Not owned; null removes it.
    static ScriptHost* current();
    static void setCurrent(ScriptHost* host);

    // Whether the host has the method `name` of `className` ("com/quorvex/OpMain").
    virtual bool hasMethod(const char* className, const char* name) = 0;
    // The method's answer widened to int (a boolean is 0 or 1, no answer is 0); nullopt when
    // the method failed.
    virtual std::optional<int> call(const char* className, const char* name,
                                    const std::vector<HostArgument>& arguments) = 0;
};

}  // namespace engine
