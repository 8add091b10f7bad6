/*
 * Turns the arguments of a level run into a RunOptions, one flag at a time. ParseRunOptions has
 * engine::TakeFlag split off each flag with its value and passes the pair to ReadRunFlag, which
 * checks the value and stores it. Work stops at the first problem, so after a false return the
 * options may already hold the values read before it.
 */
#include "tools/bubblesim/run_options.h"

#include <set>

#include "engine/base/command_line.h"

namespace bubblesim {

bool ReadRunFlag(const std::string& flag, const std::string& value, RunOptions& options,
                 std::string& error) {
    if (flag == "--level") {
        if (engine::ParsePositiveInteger(value, options.level)) return true;
        error = "--level wants a level number, 1 or more";
    } else if (flag == "--data") {
        if (!value.empty()) {
            options.dataFolder = value;
            return true;
        }
        error = "--data wants a folder";
    } else if (flag == "--seed") {
        if (engine::ParseInteger(value, options.seed)) return true;
        error = "--seed wants a whole number";
    } else if (flag == "--frame") {
        // Parsed into locals, so a bad size leaves framePixels as it was.
        int width = 0, height = 0;
        if (engine::ParseSize(value, RunOptions::kMaxFramePixels, width, height)) {
            options.framePixels =
                engine::Size(static_cast<float>(width), static_cast<float>(height));
            return true;
        }
        error = "--frame wants WxH in pixels, each from 1 to " +
                std::to_string(RunOptions::kMaxFramePixels);
    } else if (flag == "--touch") {
        double x = 0, y = 0;
        if (engine::ParsePoint(value, x, y)) {
            options.touches.emplace_back(static_cast<float>(x), static_cast<float>(y));
            return true;
        }
        error = "--touch wants X,Y in map-layer points";
    } else if (flag == "--max-seconds") {
        double seconds = 0;
        // A NaN fails the first comparison and an infinity the second, so neither can become the
        // time limit.
        if (engine::ParseDecimal(value, seconds) && seconds > 0 &&
            seconds <= RunOptions::kMaxSeconds) {
            options.maxSeconds = seconds;
            return true;
        }
        error = "--max-seconds wants game seconds above 0, at most 86400";
    } else if (flag == "--color-blind") {
        if (value == "on" || value == "off") {
            options.colorBlind = value == "on";
            return true;
        }
        error = "--color-blind wants on or off";
    }
    // Reached with `error` set after a bad value, but with `error` untouched when the flag is none
    // of the above.
    return false;
}

bool ParseRunOptions(const std::vector<std::string>& args, bool touches, RunOptions& options,
                     std::string& error) {
    std::set<std::string> known = {"--level", "--data",        "--seed",
                                   "--frame", "--max-seconds", "--color-blind"};
    if (touches) known.insert("--touch");
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag, value;
        if (!engine::TakeFlag(args, i, known, flag, value, error)) return false;
        // insert() reports false for a flag already in the set, so "--seed 1 --seed 2" is refused
        // rather than the last one winning. Only --touch may repeat, as its taps add up in the
        // order given.
        if (flag != "--touch" && !given.insert(flag).second) {
            error = flag + " is given twice";
            return false;
        }
        if (!ReadRunFlag(flag, value, options, error)) return false;
    }
    if (!given.count("--level")) {
        error = "--level N is required";
        return false;
    }
    return true;
}

}  // namespace bubblesim
