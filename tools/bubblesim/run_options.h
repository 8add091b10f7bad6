#pragma once
// The flags of the commands that run a level (play, bot), as `--flag VALUE` or `--flag=VALUE`:
//   --level N          the level to play (required)
//   --data DIR         the settings folder; by default a fresh temporary one, removed at exit
//   --seed S           seeds the one random source (default 1)
//   --frame WxH        the screen in pixels (default 720x1280)
//   --touch X,Y        a tap in map-layer points, repeatable, in order (play only)
//   --max-seconds T    the most game time the run may take (default 600)
//   --color-blind on|off  the colour-blind mode's marks on the bubbles (default: the saved switch,
//                         off in a fresh folder); written to the settings folder like the switch

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace bubblesim {

struct RunOptions {
    static constexpr int kMaxFramePixels = 16384;
    static constexpr double kMaxSeconds = 86400;  // a day of game time

    int level = 0;
    std::string dataFolder;
    int64_t seed = 1;
    engine::Size framePixels{720, 1280};
    std::vector<engine::Vec2> touches;
    double maxSeconds = 600;
    std::optional<bool> colorBlind;
};

// Reads the value of one of the flags above (`flag` as "--seed") into the options; false, with
// `error`, when the value is bad.
bool ReadRunFlag(const std::string& flag, const std::string& value, RunOptions& options,
                 std::string& error);

// False, with `error` saying what was wrong, for an unknown or repeated flag, a missing or
// malformed value, or no --level. `touches` says whether --touch is accepted.
bool ParseRunOptions(const std::vector<std::string>& args, bool touches, RunOptions& options,
                     std::string& error);

}  // namespace bubblesim
