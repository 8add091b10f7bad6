#include "tools/bubblesim/game_run.h"

#include "engine/base/random.h"
#include "game/app/level_start.h"

namespace bubblesim {

GameRun::GameRun(const RunOptions& options, const std::string& settingsFolder)
    : FrameRun(options.framePixels, options.maxSeconds), app_(game::LaunchOptions{settingsFolder}) {
    engine::Random::shared().seed(options.seed);
    app_.startUp();
    game::RegisterAnimations();
    game_ = game::StartLevel(options.level);
}

}  // namespace bubblesim
