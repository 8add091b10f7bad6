#pragma once
// One level running in this process as it runs on a phone, without a window: the launch's
// start-up (settings folder, UI configuration and first-run progress, design resolution for the
// frame, the catalogues and their armatures), then the current level set and a new game scene
// run by the director, as after the loading screen. Frames are 1/60 s on a manual clock.
//
// Ending the run ends the director and drops every process-wide singleton of the game, so a
// second run in the same process starts from nothing and replays the first exactly.

#include <cstdint>
#include <string>

#include "engine/backend/headless/headless_runner.h"
#include "engine/base/geometry.h"
#include "tools/bubblesim/run_options.h"

namespace game {
class GameshooterScene;
class MapLayer;
}  // namespace game

namespace bubblesim {

class GameRun {
public:
    GameRun(const RunOptions& options, const std::string& settingsFolder);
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
    void startUp(const RunOptions& options, const std::string& settingsFolder);
    void startLevel(int level);

    engine::HeadlessRunner runner_;
    std::string formerSettingsFolder_;
    game::GameshooterScene* game_ = nullptr;  // owned by the running scene
    int64_t frames_ = 0;
    int64_t frameLimit_ = 0;
};

}  // namespace bubblesim
