#pragma once
// The command line of `bubbles`, the game in a desktop window:
//   --level N      the level to open (default: the highest level the saved progress unlocks)
//   --content DIR  the content root (default: the content folder of this checkout)
//   --data DIR     the settings folder holding the progress (default: the player's own, as the
//                  settings store chooses it)
//   --seed S       seeds the random source at every level start (default: from the clock)
//   --frames F     closes after F frames, for scripted checks (default: when the window closes)
//   --host java|none, --host-prop KEY=VALUE: the host (host/host_options.h); the Java host by
//                  default where the Java VM library is
//   --log LEVEL    the log's level: warning (default, or BUBBLE_LOG's), info or debug
//   --help         the usage text
// Flags are written `--flag VALUE` or `--flag=VALUE`, each once but `--host-prop`.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "host/host_options.h"

namespace desktop {

struct DesktopOptions {
    int level = 0;  // 0: the unlocked level
    std::string contentRoot;
    std::string dataFolder;  // empty: the settings store's own
    bool seeded = false;
    int64_t seed = 0;
    int64_t frames = 0;  // 0: until the window closes
    host::HostOptions host;
    std::optional<engine::Log::Level> log;  // none: the level BUBBLE_LOG chose
};

enum class ParseResult { Run, Help, Error };

// Error, with `error` saying what was wrong, for an unknown or repeated flag or a missing or
// malformed value.
ParseResult ParseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& options,
                                std::string& error);

void PrintUsage(std::ostream& out);

}  // namespace desktop
