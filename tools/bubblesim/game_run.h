#pragma once
// One level running in this process as it runs on a phone, without a window: the application's
// start-up and its animations, then the level started as after the loading screen. Frames are
// 1/60 s on a manual clock.
//
// Ending the run is the application's exit, so a second run in the same process starts from
// nothing and replays the first exactly.

#include <cstdint>
#include <string>

#include "engine/backend/headless/headless_runner.h"
#include "engine/base/geometry.h"
#include "game/app/app_entry.h"
#include "tools/bubblesim/run_options.h"

namespace game {
class GameshooterScene;
class MapLayer;
}  // namespace game

namespace bubblesim {

class GameRun {
public:
    GameRun(const RunOptions& options, const std::string& settingsFolder);
    // Also leaves the director with the 720 x 1280 screen a new run starts from.
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Null when the game scene could not be created.
    game::GameshooterScene* game() const { return game_; }
    game::MapLayer* map() const;

    void runFrame();
    int64_t frames() const { return frames_; }
    // The run has used its --max-seconds.
    bool outOfTime() const { return frames_ >= frameLimit_; }

    // A tap (down and up, touch id 0) at a point of the map layer, dispatched on the next frame.
    void tap(engine::Vec2 fieldPoint);

private:
    engine::HeadlessRunner runner_;
    game::AppEntry app_;  // after the runner: the exit ends the director the runner drives
    game::GameshooterScene* game_ = nullptr;  // owned by the running scene
    int64_t frames_ = 0;
    int64_t frameLimit_ = 0;
};

}  // namespace bubblesim
