#pragma once
// The `--host` and `--host-prop` flags that bubbles and bubblesim share:
//   --host java|none     run the game with the Java host (java_host.h) or with no host at all
//   --host-prop KEY=VALUE  a system property for the Java host; may be given again and again
// Each program chooses what no `--host` means.

#include <string>
#include <vector>

namespace host {

class JavaHost;

struct HostOptions {
    enum class Kind { Default, None, Java };
    Kind kind = Kind::Default;
    std::vector<std::string> properties;
};

// Whether `flag` is one of the two.
bool IsHostFlag(const std::string& flag);
// Reads one of them into `options`; false, with `error`, for a bad value, a second `--host`, or
// `--host none` with properties.
bool ReadHostFlag(const std::string& flag, const std::string& value, HostOptions& options,
                  std::string& error);

// Starts the host the options choose; without `--host`, the Java host when `javaByDefault` and
// it is available here, no host otherwise. False, with `error`, when `--host java` was asked for
// and cannot start. `usesJava` tells which it is.
bool StartHost(const HostOptions& options, bool javaByDefault, JavaHost& java, bool& usesJava,
               std::string& error);

}  // namespace host
