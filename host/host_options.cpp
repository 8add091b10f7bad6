/*
 * Host flags are gathered into HostOptions one at a time, and StartHost acts on the result once
 * they have all been read. Properties combined with `--host none` are refused in either order of
 * the flags.
 */
#include "host/host_options.h"

#include "host/java_host.h"

namespace host {

bool IsHostFlag(const std::string& flag) {
    return flag == "--host" || flag == "--host-prop";
}

// Any flag other than `--host-prop` is handled as `--host`, so ask IsHostFlag first.
bool ReadHostFlag(const std::string& flag, const std::string& value, HostOptions& options,
                  std::string& error) {
    if (flag == "--host-prop") {
        if (!CheckHostProperty(value, error)) return false;
        if (options.kind == HostOptions::Kind::None) {
            error = "--host-prop is for the Java host, not --host none";
            return false;
        }
        options.properties.push_back(value);
        return true;
    }
    // Default doubles as "no `--host` read yet", which is how a second one is noticed.
    if (options.kind != HostOptions::Kind::Default) {
        error = "--host is given twice";
        return false;
    }
    if (value == "java") {
        options.kind = HostOptions::Kind::Java;
    } else if (value == "none") {
        if (!options.properties.empty()) {
            error = "--host-prop is for the Java host, not --host none";
            return false;
        }
        options.kind = HostOptions::Kind::None;
    } else {
        error = "--host wants java or none, not \"" + value + "\"";
        return false;
    }
    return true;
}

// `usesJava` turns true only after a successful start, so it is false on every error.
bool StartHost(const HostOptions& options, bool javaByDefault, JavaHost& java, bool& usesJava,
               std::string& error) {
    usesJava = false;
    switch (options.kind) {
        case HostOptions::Kind::None:
            return true;
        case HostOptions::Kind::Default:
            // Leaving the switch leads to the Java start below. Otherwise the game runs without a
            // host, unless properties were given that nothing would receive.
            if (javaByDefault && JavaHost::available()) break;
            if (options.properties.empty()) return true;
            error = "--host-prop is for the Java host: add --host java";
            return false;
        case HostOptions::Kind::Java:
            break;
    }
    if (!java.start(options.properties, error)) return false;
    usesJava = true;
    return true;
}

}  // namespace host
