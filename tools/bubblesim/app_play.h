#pragma once
// Performing the steps of `bubblesim app` on the running application, as `app` and `replay`
// share: before each step, frames until the screen is idle; then the step and its line; at the
// end, the end line. A bot step that carries its shots (a recorded run) plays those, as the bot
// played them, instead of asking the bot.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/bubblesim/app_steps.h"
#include "tools/bubblesim/game_lines.h"

namespace bubblesim {

class AppRun;

struct AppPlayed {
    bool allDone = false;  // every step was done
    // The steps done and the one that could not be; each bot step with the taps it made.
    std::vector<AppStep> steps;
    std::vector<std::string> hashes;   // every shot's, in order
    std::vector<std::string> physics;  // every shot's physics hash, in order
};

// Sees every shot as it comes to rest; false stops the run there, as a step not done.
using ShotCheck = std::function<bool(const ShotReport&)>;

AppPlayed PlayAppSteps(AppRun& app, const std::vector<AppStep>& steps, std::ostream& out,
                       const ShotCheck& check);

}  // namespace bubblesim
