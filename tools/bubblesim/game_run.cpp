/*
 * Seeds the shared random generator before launching the level, so that what the launch draws from
 * it follows from the seed option.
 */
#include "tools/bubblesim/game_run.h"

#include "engine/base/random.h"
#include "game/app/level_start.h"

namespace bubblesim {

GameRun::GameRun(const RunOptions& options, const std::string& settingsFolder)
    : FrameRun(options.framePixels, options.maxSeconds),
      app_(game::LaunchOptions{settingsFolder, options.colorBlind}) {
    engine::Random::shared().seed(options.seed);
    game_ = game::LaunchIntoLevel(app_, options.level);
}

}  // namespace bubblesim
