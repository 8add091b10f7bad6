#pragma once
// One level running in this process as it runs on a phone, without a window: the application's
// start-up and its animations, then the level started as after the loading screen.
//
// Ending the run is the application's exit, so a second run in the same process starts from
// nothing and replays the first exactly.

#include <string>

#include "game/app/app_entry.h"
#include "tools/bubblesim/frame_run.h"
#include "tools/bubblesim/run_options.h"

namespace bubblesim {

class GameRun : public FrameRun {
public:
    GameRun(const RunOptions& options, const std::string& settingsFolder);

    // Null when the game scene could not be created.
    game::GameshooterScene* game() const override { return game_; }

private:
    game::AppEntry app_;
    game::GameshooterScene* game_ = nullptr;  // owned by the running scene
};

}  // namespace bubblesim
