/*
 * Reads the arguments from left to right into DesktopOptions and stops at the first problem or
 * call for help. The loop splits off one flag and its value, refuses a repeat, and leaves the
 * value's own check to readValue. After Error or Help the options may be partly filled, so they
 * are fit for use only after Run.
 */
#include "desktop/desktop_options.h"

#include <ostream>
#include <set>

#include "engine/base/command_line.h"

namespace desktop {

namespace {

// 60 frames a second for 86400 seconds.
constexpr int64_t kMaxFrames = 5184000;  // a day of frames

// Reads one flag's value into the options; false with the complaint when the value is bad.
bool readValue(const std::string& flag, const std::string& value, DesktopOptions& options,
               std::string& error) {
    // A good value returns true from inside its branch; a bad one sets the complaint and falls
    // through to the false at the end. A flag added to the known set needs a branch here too, or
    // it would fail with no complaint.
    if (flag == "--level") {
        if (engine::ParsePositiveInteger(value, options.level)) return true;
        error = "--level wants a level number, 1 or more";
    } else if (flag == "--content" || flag == "--data") {
        // An empty string in the options stands for "not given", so an empty value is refused
        // rather than quietly taken as the default.
        if (!value.empty()) {
            (flag == "--content" ? options.contentRoot : options.dataFolder) = value;
            return true;
        }
        error = flag + " wants a folder";
    } else if (flag == "--seed") {
        if (engine::ParseInteger(value, options.seed)) {
            // Kept apart from the number because 0 is a valid seed: `--seed 0` must not look like
            // no seed at all.
            options.seeded = true;
            return true;
        }
        error = "--seed wants a whole number";
    } else if (flag == "--frames") {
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
    const std::set<std::string> known = {"--level", "--content", "--data", "--seed", "--frames"};
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Help wins over whatever follows it, but a bad argument before it is reported first.
        if (args[i] == "--help" || args[i] == "-h") return ParseResult::Help;
        std::string flag, value;
        if (!engine::TakeFlag(args, i, known, flag, value, error)) return ParseResult::Error;
        // insert() reports false for a flag already in the set, so `--level 3 --level 4` is an
        // error and not a silent choice of the last.
        if (!given.insert(flag).second) {
            error = flag + " is given twice";
            return ParseResult::Error;
        }
        if (!readValue(flag, value, options, error)) return ParseResult::Error;
    }
    return ParseResult::Run;
}

void PrintUsage(std::ostream& out) {
    out << "usage: bubbles [--level N] [--content DIR] [--data DIR] [--seed S] [--frames F]\n"
           "The game in a window, as on a phone: loading, title screen, level map, levels.\n"
           "With --level N that level at once, and after it the next one (won) or the same\n"
           "again (lost). Mouse: touch; Escape or Backspace: back; F12: a screenshot here.\n"
           "  --level N      the level to open at once\n"
           "  --content DIR  the content root (default: ./content, else this checkout's)\n"
           "  --data DIR     the settings folder with the progress (default: the player's own)\n"
           "  --seed S       seeds the game's random draws (default: from the clock)\n"
           "  --frames F     closes after F frames\n"
           "Exit status 0 when the window closes, 1 when a level cannot be started, 2 for bad\n"
           "arguments, 3 when there is no display to open a window on.\n";
}

}  // namespace desktop
