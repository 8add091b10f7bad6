/*
 * Reads the arguments from left to right into DesktopOptions and holds the usage text.
 * ParseDesktopOptions has TakeFlag split off a flag and its value, refuses repeats, and passes the
 * pair to readValue, which converts and stores it. The first problem ends the walk with its
 * message in error; options read before it stay set, so they are meant for use only after Run.
 */
#include "desktop/desktop_options.h"

#include <ostream>
#include <set>

#include "engine/base/command_line.h"

namespace desktop {

namespace {

// 60 frames a second x 86400 seconds = 5184000.
constexpr int64_t kMaxFrames = 5184000;  // a day of frames

// Reads one flag's value into the options; false with the complaint when the value is bad.
bool readValue(const std::string& flag, const std::string& value, DesktopOptions& options,
               std::string& error) {
    if (flag == "--level") {
        if (engine::ParsePositiveInteger(value, options.level)) return true;
        error = "--level wants a level number, 1 or more";
    } else if (flag == "--content" || flag == "--data") {
        // An empty folder is refused because an empty string in the options means that none was
        // given.
        if (!value.empty()) {
            (flag == "--content" ? options.contentRoot : options.dataFolder) = value;
            return true;
        }
        error = flag + " wants a folder";
    } else if (flag == "--seed") {
        if (engine::ParseInteger(value, options.seed)) {
            // Kept apart from the value, since 0 is a seed like any other.
            options.seeded = true;
            return true;
        }
        error = "--seed wants a whole number";
    } else if (host::IsHostFlag(flag)) {
        return host::ReadHostFlag(flag, value, options.host, error);
    } else if (flag == "--log") {
        // Parsed into a local so that a bad word leaves options.log empty.
        engine::Log::Level level = engine::Log::Level::Warning;
        if (engine::Log::parseLevel(value.c_str(), level)) {
            options.log = level;
            return true;
        }
        error = "--log wants warning, info or debug";
    } else if (flag == "--frames") {
        // 0 is refused because in the options it means no limit; 5184000 passes and 5184001 does
        // not.
        if (engine::ParseInteger(value, options.frames) && options.frames >= 1 &&
            options.frames <= kMaxFrames) {
            return true;
        }
        error = "--frames wants a number of frames from 1 to " + std::to_string(kMaxFrames);
    }
    return false;
}

}  // namespace

ParseResult ParseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& options,
                                std::string& error) {
    // A new flag needs an entry here and a branch in readValue, which otherwise returns false
    // without a message. --help is absent because it takes no value and is caught before TakeFlag.
    const std::set<std::string> known = {"--level",  "--content", "--data",      "--seed",
                                         "--frames", "--host",    "--host-prop", "--log"};
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Reached only if everything before it was good: "--seed x --help" ends in the error,
        // "--help --seed x" in the help.
        if (args[i] == "--help" || args[i] == "-h") return ParseResult::Help;
        std::string flag, value;
        if (!engine::TakeFlag(args, i, known, flag, value, error)) return ParseResult::Error;
        // insert reports false for a flag already in the set, so "--level 2 --level=3" stops here,
        // before the second value is stored; --host-prop skips the set and may repeat.
        if (flag != "--host-prop" && !given.insert(flag).second) {
            error = flag + " is given twice";
            return ParseResult::Error;
        }
        if (!readValue(flag, value, options, error)) return ParseResult::Error;
    }
    return ParseResult::Run;
}

// The stream is the caller's choice: RunBubbles passes out for --help and err after a bad
// argument.
void PrintUsage(std::ostream& out) {
    out << "usage: bubbles [--level N] [--content DIR] [--data DIR] [--seed S] [--frames F]\n"
           "               [--host java|none] [--host-prop KEY=VALUE]... [--log LEVEL]\n"
           "The game in a window, as on a phone: loading, title screen, level map, levels.\n"
           "With --level N that level at once; from its end the game's own screens lead on\n"
           "(the offer, the result and its buttons to the map, the same level or the next).\n"
           "Mouse: touch; Escape or Backspace: back; F12: a screenshot here.\n"
           "  --level N      the level to open at once\n"
           "  --content DIR  the content root (default: ./content, else this checkout's)\n"
           "  --data DIR     the settings folder with the progress (default: the player's own)\n"
           "  --seed S       seeds the game's random draws (default: from the clock)\n"
           "  --frames F     closes after F frames\n"
           "  --host H       java: videos and purchases through our Java host in a Java VM\n"
           "                 (the default where the VM library is); none: no host at all\n"
           "  --host-prop KEY=VALUE  a property of the Java host, such as\n"
           "                 bubble.video.outcome=fail (README lists them); repeatable\n"
           "  --log LEVEL    warning (the default: warnings and errors), info (also what\n"
           "                 happened: levels won, coins credited) or debug (everything)\n"
           "Exit status 0 when the window closes, 1 when a level cannot be started, 2 for bad\n"
           "arguments, 3 when there is no display to open a window on.\n";
}

}  // namespace desktop
